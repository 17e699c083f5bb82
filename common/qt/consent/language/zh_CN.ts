<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- The texts of the consent dialogs that N7CoreUI and zksdk word alike. Each library's build
     compiles them into its own catalogues, in its own context; the texts it words otherwise stay
     in its catalogue. -->
<TS version="2.1" language="zh_CN">
<context>
  <name>Consent</name>
  <message>
    <source>splashProtocol_lable_title</source>
    <translation>游戏协议条款提示</translation>
  </message>
  <message>
    <source>splashProtocol_button_ok</source>
    <translation>同意并继续</translation>
  </message>
  <message>
    <source>splashProtocol_button_cancel</source>
    <translation>拒绝</translation>
  </message>
  <message>
    <source>closeSplashProtocol_label_title</source>
    <translation>系统提示</translation>
  </message>
  <message>
    <source>closeSplashProtocol_button_ok</source>
    <translation>重新阅读</translation>
  </message>
  <message>
    <source>closeSplashProtocol_button_cancel</source>
    <translation>退出</translation>
  </message>
</context>
</TS>
