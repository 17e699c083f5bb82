<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
  <name>LanguageStringUtility</name>
  <message>
    <source>MiniBack</source>
    <translation>Retour</translation>
  </message>
  <message>
    <source>MiniRefresh</source>
    <translation>Actualiser</translation>
  </message>
  <message>
    <source>MiniClose</source>
    <translation>Fermer</translation>
  </message>
  <message>
    <source>Loading, please wait.</source>
    <translation>Chargement en cours, veuillez patienter.</translation>
  </message>
  <message>
    <source>Refresh</source>
    <translation>Actualiser</translation>
  </message>
  <message>
    <source>Oops! Unstable Internet connection. Please refresh.</source>
    <translation>Oups ! Votre connexion Internet est instable. Veuillez actualiser.</translation>
  </message>
</context>
</TS>
