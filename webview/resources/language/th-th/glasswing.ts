<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="th_TH">
<context>
  <name>LanguageStringUtility</name>
  <message>
    <source>MiniBack</source>
    <translation>กลับ</translation>
  </message>
  <message>
    <source>MiniRefresh</source>
    <translation>รีเฟรช</translation>
  </message>
  <message>
    <source>MiniClose</source>
    <translation>ปิด</translation>
  </message>
  <message>
    <source>Loading, please wait.</source>
    <translation>กำลังโหลด รอสักครู่</translation>
  </message>
  <message>
    <source>Refresh</source>
    <translation>รีเฟรช</translation>
  </message>
  <message>
    <source>Oops! Unstable Internet connection. Please refresh.</source>
    <translation>โอ๊ะโอ! การเชื่อมต่ออินเทอร์เน็ตไม่เสถียร กรุณารีเฟรช</translation>
  </message>
</context>
</TS>
