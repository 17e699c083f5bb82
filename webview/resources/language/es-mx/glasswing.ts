<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_MX">
<context>
  <name>LanguageStringUtility</name>
  <message>
    <source>MiniBack</source>
    <translation>Atrás</translation>
  </message>
  <message>
    <source>MiniRefresh</source>
    <translation>Actualizar</translation>
  </message>
  <message>
    <source>MiniClose</source>
    <translation>Cerrar</translation>
  </message>
  <message>
    <source>Loading, please wait.</source>
    <translation>Cargando. Espera.</translation>
  </message>
  <message>
    <source>Refresh</source>
    <translation>Actualizar</translation>
  </message>
  <message>
    <source>Oops! Unstable Internet connection. Please refresh.</source>
    <translation>¡Ups! Tu conexión a internet no es estable. Actualiza la página.</translation>
  </message>
</context>
</TS>
