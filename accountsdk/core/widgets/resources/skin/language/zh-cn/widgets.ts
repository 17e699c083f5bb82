<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>ZkSdkLanguageStringUtility</name>
    <message>
        <source>Confirm</source>
        <translation>确认</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>System notification</source>
        <translation>系统提示</translation>
    </message>
    <message>
        <source>agreement content</source>
        <translation>协议内容</translation>
    </message>
    <message>
        <source>&lt;p&gt;user&lt;span style='color:#0098DC'&gt;%1&lt;/span&gt; welcome to game&lt;/p&gt;</source>
        <translation>&lt;p&gt;用户&lt;span style='color:%2;font-weight:bold;'&gt;%1&lt;/span&gt;，欢迎进入游戏&lt;/p&gt;</translation>
    </message>
    <message>
        <source>refrash</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>the network not strong,please refrash to get</source>
        <translation>网络不给力，请刷新重试</translation>
    </message>
    <message>
        <source>loading,please wait</source>
        <translation>加载中，请稍候</translation>
    </message>
    <message>
        <source>splashProtocol_lable_title</source>
        <translation>游戏协议条款提示</translation>
    </message>
    <message>
        <source>splashProtocol_lable_content</source>
        <translation>&lt;p style='margin: 0px;line-height: %3px;'&gt;为了保障您的个人权益，在使用本游戏前，请您仔细阅读并同意我们的&lt;a style='color:#FFC000;font-weight:bold;text-decoration:none;' href="%1"&gt;《隐私政策》&lt;/a&gt;与&lt;a style='color:#FFC000;font-weight:bold;text-decoration:none;' href="%2"&gt;《游戏测试用户协议》&lt;/a&gt;。&lt;/p&gt;
&lt;p style='margin: 0px;line-height: %3px;'&gt;当您点击‘同意并继续’并开始使用本产品服务时，即表示您已理解并同意该条款内容。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>splashProtocol_button_cancel</source>
        <translation>拒绝</translation>
    </message>
    <message>
        <source>splashProtocol_button_ok</source>
        <translation>同意并继续</translation>
    </message>
    <message>
        <source>closeSplashProtocol_label_title</source>
        <translation>系统提示</translation>
    </message>
    <message>
        <source>closeSplashProtocol_label_content</source>
        <translation>请阅读并同意用户协议与隐私条款后，再开始游戏。拒绝将退出游戏客户端。</translation>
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
