<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- The texts of the consent dialogs that N7CoreUI and zksdk word alike. Each library's build
     compiles them into its own catalogues, in its own context; the texts it words otherwise stay
     in its catalogue. -->
<TS version="2.1" language="en_US">
<context>
  <name>Consent</name>
  <message>
    <source>splashProtocol_lable_title</source>
    <translation>GAME PRIVACY POLICY NOTICE</translation>
  </message>
  <message>
    <source>splashProtocol_button_ok</source>
    <translation>Continue</translation>
  </message>
  <message>
    <source>splashProtocol_button_cancel</source>
    <translation>Disagree</translation>
  </message>
  <message>
    <source>closeSplashProtocol_label_title</source>
    <translation>System Notice</translation>
  </message>
  <message>
    <source>closeSplashProtocol_label_content</source>
    <translation>Please read and agree to the Privacy Policy and Game Testing Terms of Service before starting the game. You will exit the game if you disagree with the said Agreement and Policy.</translation>
  </message>
  <message>
    <source>closeSplashProtocol_button_ok</source>
    <translation>Read Again</translation>
  </message>
  <message>
    <source>closeSplashProtocol_button_cancel</source>
    <translation>Exit</translation>
  </message>
</context>
</TS>
