#include "accountsdk/core/net/language_strings.h"

#include <QCoreApplication>

namespace gsk::zksdk {
namespace {

// The parentheses join a long text's lines into one entry on purpose, and make a comma left out
// between two entries a compile error instead of one text made of two.
#define TEXT(source) (QT_TRANSLATE_NOOP("ZkSdkLanguageStringUtility", source))

// The English texts, which are also the catalogue's keys, by id from 1. A null entry has no text.
constexpr const char* kAntiAddictionTexts[] = {
    TEXT("Anti addiction notification"),  // 1
    TEXT("<p>According to relevant national policies and regulations, you have reached the daily "
         "limit of minors' game time or are not within the playable period. For specific rules, "
         "please refer to the official announcement.</p> <br> <p>Please arrange the game time "
         "reasonably and enjoy a healthy life.</p>"),  // 2
};

constexpr const char* kCommonTexts[] = {
    TEXT("System notification"),  // 1
    TEXT("Confirm"),              // 2
    TEXT("Cancel"),               // 3
    TEXT("yes"),                  // 4
    TEXT("no"),                   // 5
    TEXT("Token invalid"),        // 6
};

constexpr const char* kProtocolTexts[] = {
    TEXT("splashProtocol_lable_title"),         // 1
    TEXT("splashProtocol_lable_content"),       // 2
    TEXT("splashProtocol_button_cancel"),       // 3
    TEXT("splashProtocol_button_ok"),           // 4
    TEXT("closeSplashProtocol_button_ok"),      // 5
    TEXT("closeSplashProtocol_label_title"),    // 6
    TEXT("closeSplashProtocol_label_content"),  // 7
    TEXT("closeSplashProtocol_button_cancel"),  // 8
};

constexpr const char* kLoginTexts[] = {
    TEXT("give up login"),                       // 1
    TEXT("continue login"),                      // 2
    TEXT("login"),                               // 3
    TEXT("privacy"),                             // 4
    TEXT("user agreement"),                      // 5
    TEXT("register or login"),                   // 6
    TEXT("children privacy"),                    // 7
    TEXT("children privacy2"),                   // 8
    TEXT("password login"),                      // 9
    TEXT("other account login"),                 // 10
    TEXT("phone format invalid"),                // 11
    TEXT("captcha format invalid"),              // 12
    TEXT("account format invalid"),              // 13
    TEXT("password format invalid"),             // 14
    TEXT("you are not agree to our agreement"),  // 15
    TEXT("loginwidget_scan_btn_tip"),            // 16
    TEXT("system tip"),                          // 17
    TEXT("<p>you submitted the request to cancel the zk account at <a "
         "style='color:#0098DC'>%1</a>, and the actual deletion operation will performed at <a "
         "style='color:#0098DC'>%2</a>,<p>during the time,             you will not be able to "
         "login.</p></p><p>Befor the actual detetion operation you can go to <a "
         "style='color:#0098DC;text-decoration:none' href =%3>%4</a> to cancel the deletion "
         "request, </p><p>and system will restore the            data for you.</p>"),  // 18
    TEXT("<p style='margin: 0px;line-height: 22px;'>part of agreement is updated you can see the "
         "the<span style='color:#0098DC'>\"update summary\"</span>to learn about this update.in "
         "order to prtect your personal right,please read carefully and agree the following "
         "agreement.</p>                 <p style='margin: 0px;line-height: 22px;'> <a "
         "style='color:#0098DC;text-decoration:none' href=%1> <span "
         "style='color:#000000;text-decoration:underline;'>\"user agreement\" </span><span>& nbsp; "
         "&nbsp; &nbsp; &nbsp; &nbsp; &nbsp; &nbsp; &nbsp; < / span> <span style = "
         "'color:#0098DC'>this update< / span>< / a> < / p>                 <p style='margin: "
         "0px;line-height: 22px;'> <a style='color:#0098DC;text-decoration:none' href=%2> <span "
         "style='color:#000000;text-decoration:underline;'>\"personal protection "
         "policy\"</span><span>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;</span> <span style "
         "= 'color:#0098DC'>this update</span></a> </p>                 <p style='margin: "
         "0px;line-height: 22px;'> <a style='color:#0098DC;text-decoration:none' href=%3> <span "
         "style='color:#000000;text-decoration:underline;'>\"children personal protection "
         "policy\"</span><span>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;</span> <span style "
         "= 'color:#0098DC'>this update</span></a> </p>"),  // 19
    TEXT("rejst"),                                          // 20
    TEXT("read and agree"),                                 // 21
    TEXT("agreement update"),                               // 22
    TEXT("this update"),                                    // 23
    TEXT("<p style='margin: 0px;line-height: 22px;'>you submitted the request to cancel the game "
         "account at <a style='color:#0098DC'>%1</a>, and the actual deletion operation will "
         "performed at <a style='color:#0098DC'>%2</a>,             if you login the game before "
         "the deletion operation,default to cancel the deletion operation</p>            <br><p "
         "style='margin: 0px;line-height: 22px;'>continue to login game ?</p>"),  // 24
    TEXT("<p style='margin: 0px;line-height: %3px;'>you zk account is baned for <a "
         "style='color:#0098DC'>%1</a>, it will unban at <a style='color:#0098DC'>%2</a>.          "
         "   you can not login use you account when it be baned,if you have any questions,contact "
         "customer service</p>"),                                                            // 25
    TEXT("you account has not been qualified for test and is unable to login to the game"),  // 26
    TEXT("input captcha"),                                                                   // 27
    TEXT("intput password"),                                                                 // 28
    TEXT("intput account"),                                                                  // 29
    TEXT("intput phone number"),                                                             // 30
    TEXT("send captcha"),                                                                    // 31
    TEXT("%1 seconds later can resend"),                                                     // 32
    TEXT("-you can use the zk account to quick login-"),                                     // 33
    TEXT("and"),                                                                             // 34
    TEXT("agreed"),                                                                          // 35
    TEXT("<p>user<span style='color:#0098DC'>%1</span> welcome to game</p>"),                // 36
    TEXT("auto login error"),                                                                // 37
    TEXT("agreement content"),                                                               // 38
    TEXT("user center"),                                                                     // 39
    TEXT("loginlanguage_grencodeapptext"),                                                   // 40
    TEXT("loginlanguage_grencodedescribeText"),                                              // 41
    TEXT("loginlanguage_grencodestatussuccesstext"),                                         // 42
    TEXT("loginlanguage_grencodestatusexpiredtext"),                                         // 43
    TEXT("loginlanguage_grencodestatusloadfailtext"),                                        // 44
    TEXT("loginlanguage_grencodestatusnoncomfirmtext"),                                      // 45
    TEXT("loginlanguage_grencodeleftcontenttip"),                                            // 46
    TEXT("loginlanguage_grencoderightcontenttip"),                                           // 47
    TEXT("device_binding_title"),                                                            // 48
    TEXT("device_binding_content"),                                                          // 49
    TEXT("device_binding_agree"),                                                            // 50
    TEXT("device_binding_reject"),                                                           // 51
    TEXT("device_binding_confirm_content"),                                                  // 52
    TEXT("device_binding_max_content"),                                                      // 53
    TEXT("device_binding_num_max_content"),                                                  // 54
    TEXT("device_binding_customerservice"),                                                  // 55
    TEXT("device_binding_confirm"),                                                          // 56
    TEXT("device_binding_cancel"),                                                           // 57
    TEXT("device_confirm"),                                                                  // 58
    TEXT("verifysign_error"),                                                                // 59
    TEXT("verify_label_title"),                                                              // 60
    TEXT("emailverify_label_account_tip"),                                                   // 61
    TEXT("emilverify_button_ok"),                                                            // 62
    TEXT("emilverify_captcha_button_send"),                                                  // 63
    TEXT("emilverify_captcha_timer_down"),                                                   // 64
    TEXT("toast_verificationcode_is_required"),                                              // 65
    TEXT("toast_verificationcode_incorrect_format"),                                         // 66
    TEXT("account_bind_title"),                                                              // 67
    TEXT("account_bind_bottom_tip"),                                                         // 68
    TEXT("account_bind_messagebox_content"),                                                 // 69
    TEXT("account_bind_button_cancel"),                                                      // 70
    TEXT("account_bind_button_return"),                                                      // 71
    TEXT("loginwidget_accountbind_login"),                                                   // 72
};

constexpr const char* kNetworkTexts[] = {
    TEXT("refrash"),                                       // 1
    TEXT("the network not strong,please refrash to get"),  // 2
    TEXT("loading,please wait"),                           // 3
    nullptr,                                               // 4
    TEXT("man-machine captcha fial"),                      // 5
    TEXT("the network is abnormal,please check current network environment is normal,network error "
         "code:%1"),                                                                       // 6
    TEXT("the network service is abnormal,please try again later,network errro code:%1"),  // 7
    TEXT("%1,network error code:%2"),                                                      // 8
    TEXT("unkonw network error"),                                                          // 9
};

constexpr const char* kPaymentTexts[] = {
    TEXT("Please select mode of payment"),                                                     // 1
    TEXT("Payment"),                                                                           // 2
    TEXT("Payment successful"),                                                                // 3
    TEXT("The payment has not been completed, are you sure you want to cancel the payment?"),  // 4
    TEXT("Cancel payment"),                                                                    // 5
    TEXT("Continue to pay"),                                                                   // 6
    TEXT("Back to game"),                                                                      // 7
    TEXT("Your consumption in the game this month has reached the upper limit, please play "
         "moderately and consume rationally"),  // 8
    TEXT("minor_reach_the_limit"),              // 9
    TEXT("Your consumption this time in the game exceeds the upper limit, please moderate and "
         "rational consumption in the game"),  // 10
    TEXT("Recommended"),                       // 11
    TEXT("WeChat scan code payment"),          // 12
    TEXT("Alipay scan code payment"),          // 13
    TEXT("The network is abnormal, please check whether the current network environment is normal, "
         "network error code: %1"),                                                     // 14
    TEXT("Product: %1"),                                                                // 15
    TEXT("$%1"),                                                                        // 16
    TEXT("Discount"),                                                                   // 17
    TEXT("Product [%1, $%2] is already shipped; Please go back to the game to check"),  // 18
    TEXT("You have already purchased this product, no need to purchase it again"),      // 19
    TEXT("The current account is a sandbox account and payment cannot be completed."),  // 20
    TEXT("game price: $%1"),                                                            // 21
    TEXT("you need to purchase %1 before you  can enter the game"),                     // 22
    TEXT("refresh purchase"),                                                           // 23
    TEXT("purchase"),                                                                   // 24
    TEXT("the purchase has not been completed, if you have any queestions , please contact "
         "customer service"),                                                                  // 25
    TEXT("you has purchase %1 please click confirm to continue the game"),                     // 26
    TEXT("The payment has not been completed, are you sure you want to cancel the payment?"),  // 27
    TEXT(
        "If you have completed the payment, it will not affect subsequent system arrivals "),  // 28
    TEXT("It is detected that the current order has not been paid yet"),                       // 29
    TEXT("If you hanve completed the payment,it will not affect subsequent system arrivals"),  // 30
    TEXT("The order is being confirmed, please wait patiently"),                               // 31
    TEXT(
        "you order is still being confirmed. are you sure you  want to return to the game?"),  // 32
    TEXT("f you have completed the payment, it will not affect subsequent system arrivals"),   // 33
    TEXT("I already payed"),                                                                   // 34
    TEXT("you has purchase %1 please click confirm to continue the game"),                     // 35
    TEXT("checkout counter"),                                                                  // 36
    TEXT("fail in obtaining server payment data, network error code:%1"),                      // 37
    TEXT("fail in obtaining server payment data, business error code:%1"),                     // 38
    TEXT("time out int obtaining server payment data, "),                                      // 39
    TEXT("pay_app_is_empty"),                                                                  // 40
    TEXT("wechat_payment_qrencode"),                                                           // 41
    TEXT("alipay_payment_qrencode"),                                                           // 42
    TEXT("payment_grencode_status_expiredtext"),                                               // 43
    TEXT("payment_grencode_status_successtext"),                                               // 44
    TEXT("payment_grencode_status_loadfailtext"),                                              // 45
};

constexpr const char* kRealNameTexts[] = {
    TEXT("Real Name Auth"),  // 1
    TEXT("According to relevant national policies and regulations, without real-name "
         "authentication account can not play the game, please use a valid ID card for real-name "
         "authentication."),                                             // 2
    TEXT("Please input real name"),                                      // 3
    TEXT("Please enter your ID number"),                                 // 4
    TEXT("Give up login"),                                               // 5
    TEXT("Go to certification"),                                         // 6
    TEXT("Whether to exit real-name authentication and log in again."),  // 7
    TEXT("Please enter the correct name"),                               // 8
    TEXT("The ID number format is incorrect"),                           // 9
    TEXT("Confirm exit"),                                                // 10
    TEXT("<p>The information you fill in is a minor and will be subject to the following "
         "restrictions. <span style=\"color:#9b9b9b\">(Please refer to the official announcement "
         "for specific restrictions and online time.)</span></p> <p>You can only log in to the "
         "game between <span style=\"color:#0098dc\">20:00</span> and <span "
         "style=\"color:#0098dc\">21:00</span> every day on Friday, Saturday, Sunday and legal "
         "holidays; accounts aged 8-15 can be recharged once The limit is 50 yuan, <span "
         "style=\"color:#0098dc\">and the monthly limit is 200 yuan</span>; for accounts aged "
         "16-17, the single recharge limit is 100 yuan, <span style=\"color:#0098dc\">and the "
         "monthly limit is 400 yuan.</span></p>"),  // 11
};

#undef TEXT

template <size_t size>
QString translated(const char* const (&table)[size], int id) {
  if (id < 1 || id > int(size) || !table[id - 1]) return {};
  // The context is the class name without the namespace, as the catalogue has it.
  return QCoreApplication::translate("ZkSdkLanguageStringUtility", table[id - 1]);
}

}  // namespace

QString ZkSdkLanguageStringUtility::antiAddictionText(int id) {
  return translated(kAntiAddictionTexts, id);
}
QString ZkSdkLanguageStringUtility::commonText(int id) {
  return translated(kCommonTexts, id);
}
QString ZkSdkLanguageStringUtility::protocolText(int id) {
  return translated(kProtocolTexts, id);
}
QString ZkSdkLanguageStringUtility::loginText(int id) {
  return translated(kLoginTexts, id);
}
QString ZkSdkLanguageStringUtility::networkText(int id) {
  return translated(kNetworkTexts, id);
}
QString ZkSdkLanguageStringUtility::paymentText(int id) {
  return translated(kPaymentTexts, id);
}
QString ZkSdkLanguageStringUtility::realNameText(int id) {
  return translated(kRealNameTexts, id);
}

}  // namespace gsk::zksdk
