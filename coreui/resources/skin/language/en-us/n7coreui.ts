<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
  <name>N7CoreUILanguageStringUtility</name>
  <message>
    <source>webviewgeneral_label_agreement_title</source>
    <translation>TERMS AND POLICIES</translation>
  </message>
  <message>
    <source>webviewgeneral_label_usercenter_title</source>
    <translation>ACCOUNT CENTER</translation>
  </message>
  <message>
    <source>webviewLoad_label_content</source>
    <translation>Loading, please wait.</translation>
  </message>
  <message>
    <source>webviewfail_label_content</source>
    <translation>Unstable Internet connection. Please refresh.</translation>
  </message>
  <message>
    <source>webviewfail_button_refresh</source>
    <translation>Refresh</translation>
  </message>
  <message>
    <source>splashProtocol_lable_content</source>
    <translation><![CDATA[<p style='margin: 0px;line-height: %3px;'>To ensure your personal rights, please carefully read and agree to our <a style='color:%4;font-weight:bold;'href="%1">Privacy Policy </a> and <a style='color:%4;font-weight:bold;'href="%2">Game Testing Terms of Service </a> before using this game.</p>
<p style='margin: 0px;line-height: %3px;'>By clicking [Continue] to start the use of this product and service, you accept and agree to the Agreement and Policy.</p>]]></translation>
  </message>
  <message>
    <source>cn_splashProtocol_lable_content</source>
    <translation><![CDATA[<p style='margin: 0px;line-height: %5px;'>To ensure your personal rights, please carefully read and agree to our <a style='color:%6;font-weight:bold;'href="%1">Game License</a>, <a style='color:%6;font-weight:bold;'href="%2">Privacy Policy</a>, <a style='color:%6;font-weight:bold;'href="%3">Children's Privacy Policy</a> and <a style='color:%6;font-weight:bold;'href="%4">Third-Party Information Sharing List</a> before using this game.</p>
<p style='margin: 0px;line-height: %5px;'>By clicking [Continue] to start the use of this product and service, you accept and agree to the Agreement and Policy.</p>]]></translation>
  </message>
  <message>
    <source>cn_closeSplashProtocol_label_content</source>
    <translation>Please read and agree to the user agreement and the privacy terms before starting the game.</translation>
  </message>
  <message>
    <source>messagebox_notification_title</source>
    <translation>Notice</translation>
  </message>
  <message>
    <source>messagebox_successful</source>
    <translation>Successful</translation>
  </message>
  <message>
    <source>messagebox_back_to_game</source>
    <translation>Back to Game</translation>
  </message>
  <message>
    <source>messagebox_continue_to_pay</source>
    <translation>Continue to Pay</translation>
  </message>
  <message>
    <source>cancel_messagebox_message</source>
    <translation>Do you want to cancel?</translation>
  </message>
  <message>
    <source>cancel_messagebox</source>
    <translation>Cancel</translation>
  </message>
  <message>
    <source>gameprotocol_label_title</source>
    <translation>Game Terms and Policies</translation>
  </message>
  <message>
    <source>gameprotocol_label_content</source>
    <translation>To protect your rights, please read and agree to the following agreements.</translation>
  </message>
  <message>
    <source>gameprotocol_label_checkbox</source>
    <translation><![CDATA[<p style='margin: 0px;line-height: %4px;'>I have read and agree to the <a style='color:%5;font-weight:500;text-decoration: none;'href="%1">Game License and Service Agreement</a>, the <a style='color:%5;font-weight:500;text-decoration: none;'href="%2">Children's Privacy Policy and Notice to Guardians</a> and the <a style='color:%5;font-weight:500;text-decoration: none;'href="%3">Game Privacy Policy</a>.</p>]]></translation>
  </message>
  <message>
    <source>gameprotocol_update_label_title</source>
    <translation>Updated Game Agreements</translation>
  </message>
  <message>
    <source>gameprotocol_update_label_content</source>
    <translation><![CDATA[<p style='margin: 0px;line-height: %2px;'>Some agreements have changed; the <a style='color:%3;font-weight:bold;text-decoration: none;'href="%1">Update Overview</a> tells you how. To protect your rights, please read and agree to the following agreements.</p>]]></translation>
  </message>
  <message>
    <source>gameprotocol_update_label_checkbox</source>
    <translation>I have read and agree to the game terms and policies above.</translation>
  </message>
  <message>
    <source>gameprotocol_update_label_update_tips</source>
    <translation>Updated</translation>
  </message>
  <message>
    <source>gameprotocol_name_service</source>
    <translation><![CDATA[<p style='margin: 0px;line-height: %2px;'><a style='color:%3;font-weight:bold;text-decoration: none;'href="%1">Game License and Service Agreement</a></p>]]></translation>
  </message>
  <message>
    <source>gameprotocol_name_privacy</source>
    <translation><![CDATA[<p style='margin: 0px;line-height: %2px;'><a style='color:%3;font-weight:bold;text-decoration: none;'href="%1">Game Privacy Policy</a></p>]]></translation>
  </message>
  <message>
    <source>gameprotocol_name_children_privacy</source>
    <translation><![CDATA[<p style='margin: 0px;line-height: %2px;'><a style='color:%3;font-weight:bold;text-decoration: none;'href="%1">Children's Privacy Policy and Notice to Guardians</a></p>]]></translation>
  </message>
  <message>
    <source>gameprotocol_button_cancel</source>
    <translation>Cancel</translation>
  </message>
  <message>
    <source>gameprotocol_button_agree</source>
    <translation>Agree</translation>
  </message>
  <message>
    <source>gameprotocol_toast_error</source>
    <translation>Please read and agree to the agreements first.</translation>
  </message>
  <message>
    <source>system_title</source>
    <translation>System Notice</translation>
  </message>
  <message>
    <source>system_confirm</source>
    <translation>Confirm</translation>
  </message>
</context>
</TS>
