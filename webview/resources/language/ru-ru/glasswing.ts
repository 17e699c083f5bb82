<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
  <name>LanguageStringUtility</name>
  <message>
    <source>MiniBack</source>
    <translation>Назад</translation>
  </message>
  <message>
    <source>MiniRefresh</source>
    <translation>Обновить</translation>
  </message>
  <message>
    <source>MiniClose</source>
    <translation>Закрыть</translation>
  </message>
  <message>
    <source>Loading, please wait.</source>
    <translation>Загрузка. Подождите.</translation>
  </message>
  <message>
    <source>Refresh</source>
    <translation>Обновить</translation>
  </message>
  <message>
    <source>Oops! Unstable Internet connection. Please refresh.</source>
    <translation>Нестабильное подключение к Интернету. Обновите страницу.</translation>
  </message>
</context>
</TS>
