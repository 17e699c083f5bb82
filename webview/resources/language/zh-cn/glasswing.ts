<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
  <name>LanguageStringUtility</name>
  <message>
    <source>MiniBack</source>
    <translation>返回</translation>
  </message>
  <message>
    <source>MiniRefresh</source>
    <translation>刷新</translation>
  </message>
  <message>
    <source>MiniClose</source>
    <translation>关闭</translation>
  </message>
  <message>
    <source>Loading, please wait.</source>
    <translation>正在加载中，请稍候... ...</translation>
  </message>
  <message>
    <source>Refresh</source>
    <translation>刷新</translation>
  </message>
  <message>
    <source>Oops! Unstable Internet connection. Please refresh.</source>
    <translation>哎呀！网络不给力，请刷新获取</translation>
  </message>
</context>
</TS>
