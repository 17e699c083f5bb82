<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
  <name>LanguageStringUtility</name>
  <message>
    <source>MiniBack</source>
    <translation>Indietro</translation>
  </message>
  <message>
    <source>MiniRefresh</source>
    <translation>Ricarica</translation>
  </message>
  <message>
    <source>MiniClose</source>
    <translation>Chiudi</translation>
  </message>
  <message>
    <source>Loading, please wait.</source>
    <translation>Caricamento in corso...</translation>
  </message>
  <message>
    <source>Refresh</source>
    <translation>Ricarica</translation>
  </message>
  <message>
    <source>Oops! Unstable Internet connection. Please refresh.</source>
    <translation>Ops! Connessione a Internet instabile. Ricarica.</translation>
  </message>
</context>
</TS>
