<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
  <name>LanguageStringUtility</name>
  <message>
    <source>MiniBack</source>
    <translation>Back</translation>
  </message>
  <message>
    <source>MiniRefresh</source>
    <translation>Refresh</translation>
  </message>
  <message>
    <source>MiniClose</source>
    <translation>Close</translation>
  </message>
</context>
</TS>
