<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
  <name>LanguageStringUtility</name>
  <message>
    <source>MiniBack</source>
    <translation>Zurück</translation>
  </message>
  <message>
    <source>MiniRefresh</source>
    <translation>Aktualisieren</translation>
  </message>
  <message>
    <source>MiniClose</source>
    <translation>Schließen</translation>
  </message>
  <message>
    <source>Loading, please wait.</source>
    <translation>Wird geladen, bitte warten.</translation>
  </message>
  <message>
    <source>Refresh</source>
    <translation>Aktualisieren</translation>
  </message>
  <message>
    <source>Oops! Unstable Internet connection. Please refresh.</source>
    <translation>Ups! Instabile Netzwerkverbindung. Bitte aktualisieren.</translation>
  </message>
</context>
</TS>
