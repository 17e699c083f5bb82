<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>ZkSdkLanguageStringUtility</name>
    <message>
        <source>Confirm</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>System notification</source>
        <translation>System Notice</translation>
    </message>
    <message>
        <source>agreement content</source>
        <translation>Agreement</translation>
    </message>
    <message>
        <source>&lt;p&gt;user&lt;span style='color:#0098DC'&gt;%1&lt;/span&gt; welcome to game&lt;/p&gt;</source>
        <translation>&lt;p&gt;Welcome to the game, &lt;span style='color:%2;font-weight:bold;'&gt;%1&lt;/span&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>refrash</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>the network not strong,please refrash to get</source>
        <translation>Weak network. Please refresh.</translation>
    </message>
    <message>
        <source>loading,please wait</source>
        <translation>Loading, please wait</translation>
    </message>
    <message>
        <source>splashProtocol_lable_content</source>
        <translation>&lt;p style='margin: 0px;line-height: %3px;'&gt;To ensure your personal rights, please carefully read and agree to our &lt;a style='color:#FFC000;font-weight:bold;text-decoration:none;' href="%1"&gt;Privacy Policy&lt;/a&gt; and &lt;a style='color:#FFC000;font-weight:bold;text-decoration:none;' href="%2"&gt;Game Testing Terms of Service&lt;/a&gt; before using this game.&lt;/p&gt;
&lt;p style='margin: 0px;line-height: %3px;'&gt;By clicking [Continue] to start the use of this product and service, you accept and agree to the Agreement and Policy.&lt;/p&gt;</translation>
    </message>
</context>
</TS>
