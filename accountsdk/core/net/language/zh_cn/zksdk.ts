<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>ZkSdkLanguageStringUtility</name>
    <message>
        <source>Anti addiction notification</source>
        <translation>防沉迷提示</translation>
    </message>
    <message>
        <source>&lt;p&gt;According to relevant national policies and regulations, you have reached the daily limit of minors' game time or are not within the playable period. For specific rules, please refer to the official announcement.&lt;/p&gt; &lt;br&gt; &lt;p&gt;Please arrange the game time reasonably and enjoy a healthy life.&lt;/p&gt;</source>
        <translation>&lt;p&gt;根据国家相关政策法规，您今日的未成年人游戏时长已达上限，或当前不在可游戏时段内。具体规则请以官方公告为准。&lt;/p&gt; &lt;br&gt; &lt;p&gt;请合理安排游戏时间，享受健康生活。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>System notification</source>
        <translation>系统提示</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>no</source>
        <translation>否</translation>
    </message>
    <message>
        <source>Token invalid</source>
        <translation>登录已失效</translation>
    </message>
    <message>
        <source>splashProtocol_lable_content</source>
        <translation>&lt;p style='margin: 0px;line-height: %3px;'&gt;为了保障您的个人权益，在使用本游戏前，请您仔细阅读并同意我们的&lt;a style='color:#FFC000;font-weight:bold;text-decoration:none;' href="%1"&gt;《隐私政策》&lt;/a&gt;与&lt;a style='color:#FFC000;font-weight:bold;text-decoration:none;' href="%2"&gt;《游戏测试用户协议》&lt;/a&gt;。&lt;/p&gt;
&lt;p style='margin: 0px;line-height: %3px;'&gt;当您点击‘同意并继续’并开始使用本产品服务时，即表示您已理解并同意该条款内容。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>closeSplashProtocol_label_content</source>
        <translation>请阅读并同意用户协议与隐私条款后，再开始游戏。拒绝将退出游戏客户端。</translation>
    </message>
    <message>
        <source>give up login</source>
        <translation>放弃登录</translation>
    </message>
    <message>
        <source>continue login</source>
        <translation>继续登录</translation>
    </message>
    <message>
        <source>login</source>
        <translation>登录</translation>
    </message>
    <message>
        <source>privacy</source>
        <translation>隐私政策</translation>
    </message>
    <message>
        <source>user agreement</source>
        <translation>用户协议</translation>
    </message>
    <message>
        <source>register or login</source>
        <translation>注册/登录</translation>
    </message>
    <message>
        <source>children privacy</source>
        <translation>儿童隐私政策</translation>
    </message>
    <message>
        <source>children privacy2</source>
        <translation>儿童个人信息保护政策</translation>
    </message>
    <message>
        <source>password login</source>
        <translation>密码登录</translation>
    </message>
    <message>
        <source>other account login</source>
        <translation>其他账号登录</translation>
    </message>
    <message>
        <source>phone format invalid</source>
        <translation>手机号格式不正确</translation>
    </message>
    <message>
        <source>captcha format invalid</source>
        <translation>验证码格式不正确</translation>
    </message>
    <message>
        <source>account format invalid</source>
        <translation>账号格式不正确</translation>
    </message>
    <message>
        <source>password format invalid</source>
        <translation>密码格式不正确</translation>
    </message>
    <message>
        <source>you are not agree to our agreement</source>
        <translation>请先阅读并同意相关协议</translation>
    </message>
    <message>
        <source>loginwidget_scan_btn_tip</source>
        <translation>扫码登录</translation>
    </message>
    <message>
        <source>system tip</source>
        <translation>系统提示</translation>
    </message>
    <message>
        <source>&lt;p&gt;you submitted the request to cancel the zk account at &lt;a style='color:#0098DC'&gt;%1&lt;/a&gt;, and the actual deletion operation will performed at &lt;a style='color:#0098DC'&gt;%2&lt;/a&gt;,&lt;p&gt;during the time,             you will not be able to login.&lt;/p&gt;&lt;/p&gt;&lt;p&gt;Befor the actual detetion operation you can go to &lt;a style='color:#0098DC;text-decoration:none' href =%3&gt;%4&lt;/a&gt; to cancel the deletion request, &lt;/p&gt;&lt;p&gt;and system will restore the            data for you.&lt;/p&gt;</source>
        <translation>&lt;p&gt;您已于&lt;a style='color:#0098DC'&gt;%1&lt;/a&gt;提交账号注销申请，账号将于&lt;a style='color:#0098DC'&gt;%2&lt;/a&gt;正式注销，&lt;p&gt;在此期间您将无法登录。&lt;/p&gt;&lt;/p&gt;&lt;p&gt;在正式注销前，您可以前往&lt;a style='color:#0098DC;text-decoration:none' href =%3&gt;%4&lt;/a&gt;撤销注销申请，&lt;/p&gt;&lt;p&gt;系统将为您恢复数据。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p style='margin: 0px;line-height: 22px;'&gt;part of agreement is updated you can see the the&lt;span style='color:#0098DC'&gt;&quot;update summary&quot;&lt;/span&gt;to learn about this update.in order to prtect your personal right,please read carefully and agree the following agreement.&lt;/p&gt;                 &lt;p style='margin: 0px;line-height: 22px;'&gt; &lt;a style='color:#0098DC;text-decoration:none' href=%1&gt; &lt;span style='color:#000000;text-decoration:underline;'&gt;&quot;user agreement&quot; &lt;/span&gt;&lt;span&gt;&amp; nbsp; &amp;nbsp; &amp;nbsp; &amp;nbsp; &amp;nbsp; &amp;nbsp; &amp;nbsp; &amp;nbsp; &lt; / span&gt; &lt;span style = 'color:#0098DC'&gt;this update&lt; / span&gt;&lt; / a&gt; &lt; / p&gt;                 &lt;p style='margin: 0px;line-height: 22px;'&gt; &lt;a style='color:#0098DC;text-decoration:none' href=%2&gt; &lt;span style='color:#000000;text-decoration:underline;'&gt;&quot;personal protection policy&quot;&lt;/span&gt;&lt;span&gt;&amp;nbsp;&amp;nbsp;&amp;nbsp;&amp;nbsp;&amp;nbsp;&amp;nbsp;&amp;nbsp;&amp;nbsp;&lt;/span&gt; &lt;span style = 'color:#0098DC'&gt;this update&lt;/span&gt;&lt;/a&gt; &lt;/p&gt;                 &lt;p style='margin: 0px;line-height: 22px;'&gt; &lt;a style='color:#0098DC;text-decoration:none' href=%3&gt; &lt;span style='color:#000000;text-decoration:underline;'&gt;&quot;children personal protection policy&quot;&lt;/span&gt;&lt;span&gt;&amp;nbsp;&amp;nbsp;&amp;nbsp;&amp;nbsp;&amp;nbsp;&amp;nbsp;&amp;nbsp;&amp;nbsp;&lt;/span&gt; &lt;span style = 'color:#0098DC'&gt;this update&lt;/span&gt;&lt;/a&gt; &lt;/p&gt;</source>
        <translation>&lt;p style='margin: 0px;line-height: 22px;'&gt;部分协议内容已更新，您可以查看&lt;span style='color:#0098DC'&gt;“更新摘要”&lt;/span&gt;了解本次更新内容。为了保障您的个人权益，请仔细阅读并同意以下协议。&lt;/p&gt;&lt;p style='margin: 0px;line-height: 22px;'&gt; &lt;a style='color:#0098DC;text-decoration:none' href=%1&gt; &lt;span style='color:#000000;text-decoration:underline;'&gt;《用户协议》&lt;/span&gt;&lt;span&gt;&amp;nbsp;&amp;nbsp;&amp;nbsp;&amp;nbsp;&amp;nbsp;&amp;nbsp;&amp;nbsp;&amp;nbsp;&lt;/span&gt; &lt;span style='color:#0098DC'&gt;本次更新&lt;/span&gt;&lt;/a&gt; &lt;/p&gt;&lt;p style='margin: 0px;line-height: 22px;'&gt; &lt;a style='color:#0098DC;text-decoration:none' href=%2&gt; &lt;span style='color:#000000;text-decoration:underline;'&gt;《个人信息保护政策》&lt;/span&gt;&lt;span&gt;&amp;nbsp;&amp;nbsp;&amp;nbsp;&amp;nbsp;&amp;nbsp;&amp;nbsp;&amp;nbsp;&amp;nbsp;&lt;/span&gt; &lt;span style='color:#0098DC'&gt;本次更新&lt;/span&gt;&lt;/a&gt; &lt;/p&gt;&lt;p style='margin: 0px;line-height: 22px;'&gt; &lt;a style='color:#0098DC;text-decoration:none' href=%3&gt; &lt;span style='color:#000000;text-decoration:underline;'&gt;《儿童个人信息保护政策》&lt;/span&gt;&lt;span&gt;&amp;nbsp;&amp;nbsp;&amp;nbsp;&amp;nbsp;&amp;nbsp;&amp;nbsp;&amp;nbsp;&amp;nbsp;&lt;/span&gt; &lt;span style='color:#0098DC'&gt;本次更新&lt;/span&gt;&lt;/a&gt; &lt;/p&gt;</translation>
    </message>
    <message>
        <source>rejst</source>
        <translation>拒绝</translation>
    </message>
    <message>
        <source>read and agree</source>
        <translation>阅读并同意</translation>
    </message>
    <message>
        <source>agreement update</source>
        <translation>协议更新</translation>
    </message>
    <message>
        <source>this update</source>
        <translation>本次更新</translation>
    </message>
    <message>
        <source>&lt;p style='margin: 0px;line-height: 22px;'&gt;you submitted the request to cancel the game account at &lt;a style='color:#0098DC'&gt;%1&lt;/a&gt;, and the actual deletion operation will performed at &lt;a style='color:#0098DC'&gt;%2&lt;/a&gt;,             if you login the game before the deletion operation,default to cancel the deletion operation&lt;/p&gt;            &lt;br&gt;&lt;p style='margin: 0px;line-height: 22px;'&gt;continue to login game ?&lt;/p&gt;</source>
        <translation>&lt;p style='margin: 0px;line-height: 22px;'&gt;您已于&lt;a style='color:#0098DC'&gt;%1&lt;/a&gt;提交游戏账号注销申请，账号将于&lt;a style='color:#0098DC'&gt;%2&lt;/a&gt;正式注销。若您在正式注销前登录游戏，将默认撤销注销申请。&lt;/p&gt;&lt;br&gt;&lt;p style='margin: 0px;line-height: 22px;'&gt;是否继续登录游戏？&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p style='margin: 0px;line-height: %3px;'&gt;you zk account is baned for &lt;a style='color:#0098DC'&gt;%1&lt;/a&gt;, it will unban at &lt;a style='color:#0098DC'&gt;%2&lt;/a&gt;.             you can not login use you account when it be baned,if you have any questions,contact customer service&lt;/p&gt;</source>
        <translation>&lt;p style='margin: 0px;line-height: %3px;'&gt;您的账号已于&lt;a style='color:#0098DC'&gt;%1&lt;/a&gt;被封禁，将于&lt;a style='color:#0098DC'&gt;%2&lt;/a&gt;解封。封禁期间无法使用该账号登录，如有疑问请联系客服。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>you account has not been qualified for test and is unable to login to the game</source>
        <translation>您的账号尚未获得测试资格，无法登录游戏</translation>
    </message>
    <message>
        <source>input captcha</source>
        <translation>请输入验证码</translation>
    </message>
    <message>
        <source>intput password</source>
        <translation>请输入密码</translation>
    </message>
    <message>
        <source>intput account</source>
        <translation>请输入账号</translation>
    </message>
    <message>
        <source>intput phone number</source>
        <translation>请输入手机号</translation>
    </message>
    <message>
        <source>send captcha</source>
        <translation>获取验证码</translation>
    </message>
    <message>
        <source>%1 seconds later can resend</source>
        <translation>%1秒后可重新发送</translation>
    </message>
    <message>
        <source>-you can use the zk account to quick login-</source>
        <translation>-您可以使用账号快速登录-</translation>
    </message>
    <message>
        <source>and</source>
        <translation>和</translation>
    </message>
    <message>
        <source>agreed</source>
        <translation>我已阅读并同意</translation>
    </message>
    <message>
        <source>&lt;p&gt;user&lt;span style='color:#0098DC'&gt;%1&lt;/span&gt; welcome to game&lt;/p&gt;</source>
        <translation>&lt;p&gt;用户&lt;span style='color:%2;font-weight:bold;'&gt;%1&lt;/span&gt;，欢迎进入游戏&lt;/p&gt;</translation>
    </message>
    <message>
        <source>auto login error</source>
        <translation>自动登录失败</translation>
    </message>
    <message>
        <source>agreement content</source>
        <translation>协议内容</translation>
    </message>
    <message>
        <source>user center</source>
        <translation>用户中心</translation>
    </message>
    <message>
        <source>loginlanguage_grencodeapptext</source>
        <translation>使用以下应用扫码登录</translation>
    </message>
    <message>
        <source>loginlanguage_grencodedescribeText</source>
        <translation>打开应用扫描二维码，确认后即可登录</translation>
    </message>
    <message>
        <source>loginlanguage_grencodestatussuccesstext</source>
        <translation>扫码成功，请在手机上确认登录</translation>
    </message>
    <message>
        <source>loginlanguage_grencodestatusexpiredtext</source>
        <translation>二维码已过期，请点击刷新</translation>
    </message>
    <message>
        <source>loginlanguage_grencodestatusloadfailtext</source>
        <translation>二维码加载失败，请点击刷新</translation>
    </message>
    <message>
        <source>loginlanguage_grencodestatusnoncomfirmtext</source>
        <translation>已取消登录，请重新扫码</translation>
    </message>
    <message>
        <source>loginlanguage_grencodeleftcontenttip</source>
        <translation>使用手机应用扫码</translation>
    </message>
    <message>
        <source>loginlanguage_grencoderightcontenttip</source>
        <translation>扫码登录更安全便捷</translation>
    </message>
    <message>
        <source>device_binding_title</source>
        <translation>设备绑定</translation>
    </message>
    <message>
        <source>device_binding_content</source>
        <translation>为保障账号安全，首次在此设备登录需要绑定设备。是否将当前设备设为常用设备？</translation>
    </message>
    <message>
        <source>device_binding_agree</source>
        <translation>同意绑定</translation>
    </message>
    <message>
        <source>device_binding_reject</source>
        <translation>暂不绑定</translation>
    </message>
    <message>
        <source>device_binding_confirm_content</source>
        <translation>绑定后可在此设备快速登录，确定绑定当前设备吗？</translation>
    </message>
    <message>
        <source>device_binding_max_content</source>
        <translation>当前账号绑定的设备数已达上限，请先在其他设备上解除绑定。</translation>
    </message>
    <message>
        <source>device_binding_num_max_content</source>
        <translation>当前设备绑定的账号数已达上限，请更换设备或联系客服。</translation>
    </message>
    <message>
        <source>device_binding_customerservice</source>
        <translation>联系客服</translation>
    </message>
    <message>
        <source>device_binding_confirm</source>
        <translation>确认</translation>
    </message>
    <message>
        <source>device_binding_cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>device_confirm</source>
        <translation>设备验证</translation>
    </message>
    <message>
        <source>verifysign_error</source>
        <translation>验证签名失败</translation>
    </message>
    <message>
        <source>verify_label_title</source>
        <translation>安全验证</translation>
    </message>
    <message>
        <source>emailverify_label_account_tip</source>
        <translation>验证码将发送至您的账号邮箱：%1</translation>
    </message>
    <message>
        <source>emilverify_button_ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>emilverify_captcha_button_send</source>
        <translation>获取验证码</translation>
    </message>
    <message>
        <source>emilverify_captcha_timer_down</source>
        <translation>%1秒后重新获取</translation>
    </message>
    <message>
        <source>toast_verificationcode_is_required</source>
        <translation>请输入验证码</translation>
    </message>
    <message>
        <source>toast_verificationcode_incorrect_format</source>
        <translation>验证码格式不正确</translation>
    </message>
    <message>
        <source>account_bind_title</source>
        <translation>绑定账号</translation>
    </message>
    <message>
        <source>account_bind_bottom_tip</source>
        <translation>绑定后可使用该账号直接登录游戏</translation>
    </message>
    <message>
        <source>account_bind_messagebox_content</source>
        <translation>账号尚未完成绑定，确定要返回吗？</translation>
    </message>
    <message>
        <source>account_bind_button_cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>account_bind_button_return</source>
        <translation>返回</translation>
    </message>
    <message>
        <source>loginwidget_accountbind_login</source>
        <translation>登录并绑定</translation>
    </message>
    <message>
        <source>refrash</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>the network not strong,please refrash to get</source>
        <translation>网络不给力，请刷新获取</translation>
    </message>
    <message>
        <source>loading,please wait</source>
        <translation>加载中，请稍候</translation>
    </message>
    <message>
        <source>man-machine captcha fial</source>
        <translation>人机验证失败</translation>
    </message>
    <message>
        <source>the network is abnormal,please check current network environment is normal,network error code:%1</source>
        <translation>网络异常，请检查当前网络环境是否正常，网络错误码：%1</translation>
    </message>
    <message>
        <source>the network service is abnormal,please try again later,network errro code:%1</source>
        <translation>网络服务异常，请稍后重试，网络错误码：%1</translation>
    </message>
    <message>
        <source>%1,network error code:%2</source>
        <translation>%1，网络错误码：%2</translation>
    </message>
    <message>
        <source>unkonw network error</source>
        <translation>未知网络错误</translation>
    </message>
    <message>
        <source>Please select mode of payment</source>
        <translation>请选择支付方式</translation>
    </message>
    <message>
        <source>Payment</source>
        <translation>支付</translation>
    </message>
    <message>
        <source>Payment successful</source>
        <translation>支付成功</translation>
    </message>
    <message>
        <source>The payment has not been completed, are you sure you want to cancel the payment?</source>
        <translation>支付尚未完成，确定要取消支付吗？</translation>
    </message>
    <message>
        <source>Cancel payment</source>
        <translation>取消支付</translation>
    </message>
    <message>
        <source>Continue to pay</source>
        <translation>继续支付</translation>
    </message>
    <message>
        <source>Back to game</source>
        <translation>返回游戏</translation>
    </message>
    <message>
        <source>Your consumption in the game this month has reached the upper limit, please play moderately and consume rationally</source>
        <translation>您本月在游戏内的消费已达上限，请适度娱乐，理性消费</translation>
    </message>
    <message>
        <source>minor_reach_the_limit</source>
        <translation>未成年人消费已达上限</translation>
    </message>
    <message>
        <source>Your consumption this time in the game exceeds the upper limit, please moderate and rational consumption in the game</source>
        <translation>您本次在游戏内的消费超过上限，请适度娱乐，理性消费</translation>
    </message>
    <message>
        <source>Recommended</source>
        <translation>推荐</translation>
    </message>
    <message>
        <source>WeChat scan code payment</source>
        <translation>微信扫码支付</translation>
    </message>
    <message>
        <source>Alipay scan code payment</source>
        <translation>支付宝扫码支付</translation>
    </message>
    <message>
        <source>The network is abnormal, please check whether the current network environment is normal, network error code: %1</source>
        <translation>网络异常，请检查当前网络环境是否正常，网络错误码：%1</translation>
    </message>
    <message>
        <source>Product: %1</source>
        <translation>商品：%1</translation>
    </message>
    <message>
        <source>$%1</source>
        <translation>￥%1</translation>
    </message>
    <message>
        <source>Discount</source>
        <translation>优惠</translation>
    </message>
    <message>
        <source>Product [%1, $%2] is already shipped; Please go back to the game to check</source>
        <translation>商品【%1，￥%2】已发放，请返回游戏查看</translation>
    </message>
    <message>
        <source>You have already purchased this product, no need to purchase it again</source>
        <translation>您已购买过该商品，无需重复购买</translation>
    </message>
    <message>
        <source>The current account is a sandbox account and payment cannot be completed.</source>
        <translation>当前账号为沙盒账号，无法完成支付。</translation>
    </message>
    <message>
        <source>game price: $%1</source>
        <translation>游戏价格：￥%1</translation>
    </message>
    <message>
        <source>you need to purchase %1 before you  can enter the game</source>
        <translation>您需要购买%1后才能进入游戏</translation>
    </message>
    <message>
        <source>refresh purchase</source>
        <translation>刷新购买状态</translation>
    </message>
    <message>
        <source>purchase</source>
        <translation>购买</translation>
    </message>
    <message>
        <source>the purchase has not been completed, if you have any queestions , please contact customer service</source>
        <translation>购买尚未完成，如有疑问请联系客服</translation>
    </message>
    <message>
        <source>you has purchase %1 please click confirm to continue the game</source>
        <translation>您已购买%1，请点击确定继续游戏</translation>
    </message>
    <message>
        <source>If you have completed the payment, it will not affect subsequent system arrivals </source>
        <translation>如果您已完成支付，不会影响后续到账</translation>
    </message>
    <message>
        <source>It is detected that the current order has not been paid yet</source>
        <translation>检测到当前订单尚未支付</translation>
    </message>
    <message>
        <source>If you hanve completed the payment,it will not affect subsequent system arrivals</source>
        <translation>如果您已完成支付，不会影响后续到账</translation>
    </message>
    <message>
        <source>The order is being confirmed, please wait patiently</source>
        <translation>订单确认中，请耐心等待</translation>
    </message>
    <message>
        <source>you order is still being confirmed. are you sure you  want to return to the game?</source>
        <translation>您的订单仍在确认中，确定要返回游戏吗？</translation>
    </message>
    <message>
        <source>f you have completed the payment, it will not affect subsequent system arrivals</source>
        <translation>如果您已完成支付，不会影响后续到账</translation>
    </message>
    <message>
        <source>I already payed</source>
        <translation>我已支付</translation>
    </message>
    <message>
        <source>checkout counter</source>
        <translation>收银台</translation>
    </message>
    <message>
        <source>fail in obtaining server payment data, network error code:%1</source>
        <translation>获取支付数据失败，网络错误码：%1</translation>
    </message>
    <message>
        <source>fail in obtaining server payment data, business error code:%1</source>
        <translation>获取支付数据失败，业务错误码：%1</translation>
    </message>
    <message>
        <source>time out int obtaining server payment data, </source>
        <translation>获取支付数据超时，</translation>
    </message>
    <message>
        <source>pay_app_is_empty</source>
        <translation>暂无可用的支付方式</translation>
    </message>
    <message>
        <source>wechat_payment_qrencode</source>
        <translation>请使用微信扫码支付</translation>
    </message>
    <message>
        <source>alipay_payment_qrencode</source>
        <translation>请使用支付宝扫码支付</translation>
    </message>
    <message>
        <source>payment_grencode_status_expiredtext</source>
        <translation>二维码已过期，请点击刷新</translation>
    </message>
    <message>
        <source>payment_grencode_status_successtext</source>
        <translation>支付成功</translation>
    </message>
    <message>
        <source>payment_grencode_status_loadfailtext</source>
        <translation>二维码加载失败，请点击刷新</translation>
    </message>
    <message>
        <source>Real Name Auth</source>
        <translation>实名认证</translation>
    </message>
    <message>
        <source>According to relevant national policies and regulations, without real-name authentication account can not play the game, please use a valid ID card for real-name authentication.</source>
        <translation>根据国家相关政策法规，未进行实名认证的账号无法进入游戏，请使用有效身份证件进行实名认证。</translation>
    </message>
    <message>
        <source>Please input real name</source>
        <translation>请输入真实姓名</translation>
    </message>
    <message>
        <source>Please enter your ID number</source>
        <translation>请输入身份证号码</translation>
    </message>
    <message>
        <source>Give up login</source>
        <translation>放弃登录</translation>
    </message>
    <message>
        <source>Go to certification</source>
        <translation>前往认证</translation>
    </message>
    <message>
        <source>Whether to exit real-name authentication and log in again.</source>
        <translation>是否退出实名认证并重新登录？</translation>
    </message>
    <message>
        <source>Please enter the correct name</source>
        <translation>请输入正确的姓名</translation>
    </message>
    <message>
        <source>The ID number format is incorrect</source>
        <translation>身份证号码格式不正确</translation>
    </message>
    <message>
        <source>Confirm exit</source>
        <translation>确认退出</translation>
    </message>
    <message>
        <source>&lt;p&gt;The information you fill in is a minor and will be subject to the following restrictions. &lt;span style=&quot;color:#9b9b9b&quot;&gt;(Please refer to the official announcement for specific restrictions and online time.)&lt;/span&gt;&lt;/p&gt; &lt;p&gt;You can only log in to the game between &lt;span style=&quot;color:#0098dc&quot;&gt;20:00&lt;/span&gt; and &lt;span style=&quot;color:#0098dc&quot;&gt;21:00&lt;/span&gt; every day on Friday, Saturday, Sunday and legal holidays; accounts aged 8-15 can be recharged once The limit is 50 yuan, &lt;span style=&quot;color:#0098dc&quot;&gt;and the monthly limit is 200 yuan&lt;/span&gt;; for accounts aged 16-17, the single recharge limit is 100 yuan, &lt;span style=&quot;color:#0098dc&quot;&gt;and the monthly limit is 400 yuan.&lt;/span&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;您填写的信息为未成年人，将受到以下限制。&lt;span style=&quot;color:#9b9b9b&quot;&gt;（具体限制及在线时间请以官方公告为准。）&lt;/span&gt;&lt;/p&gt; &lt;p&gt;您仅可在每周五、周六、周日和法定节假日的&lt;span style=&quot;color:#0098dc&quot;&gt;20:00&lt;/span&gt;至&lt;span style=&quot;color:#0098dc&quot;&gt;21:00&lt;/span&gt;登录游戏；8-15周岁的账号单次充值上限为50元，&lt;span style=&quot;color:#0098dc&quot;&gt;每月充值上限为200元&lt;/span&gt;；16-17周岁的账号单次充值上限为100元，&lt;span style=&quot;color:#0098dc&quot;&gt;每月充值上限为400元。&lt;/span&gt;&lt;/p&gt;</translation>
    </message>
</context>
</TS>
