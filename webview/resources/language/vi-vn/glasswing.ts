<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="vi_VN">
<context>
  <name>LanguageStringUtility</name>
  <message>
    <source>MiniBack</source>
    <translation>Quay lại</translation>
  </message>
  <message>
    <source>MiniRefresh</source>
    <translation>Làm mới</translation>
  </message>
  <message>
    <source>MiniClose</source>
    <translation>Đóng</translation>
  </message>
  <message>
    <source>Loading, please wait.</source>
    <translation>Đang tải, vui lòng chờ.</translation>
  </message>
  <message>
    <source>Refresh</source>
    <translation>Làm mới</translation>
  </message>
  <message>
    <source>Oops! Unstable Internet connection. Please refresh.</source>
    <translation>Ối! Kết nối Internet không ổn định. Vui lòng làm mới.</translation>
  </message>
</context>
</TS>
