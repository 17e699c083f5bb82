<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
  <name>LanguageStringUtility</name>
  <message>
    <source>MiniBack</source>
    <translation>返回</translation>
  </message>
  <message>
    <source>MiniRefresh</source>
    <translation>重新整理</translation>
  </message>
  <message>
    <source>MiniClose</source>
    <translation>關閉</translation>
  </message>
  <message>
    <source>Loading, please wait.</source>
    <translation>正在載入中，請稍候……</translation>
  </message>
  <message>
    <source>Refresh</source>
    <translation>重新整理</translation>
  </message>
  <message>
    <source>Oops! Unstable Internet connection. Please refresh.</source>
    <translation>哎呀！網路不穩定，請重新整理</translation>
  </message>
</context>
</TS>
