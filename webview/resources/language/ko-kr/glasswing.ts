<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko_KR">
<context>
  <name>LanguageStringUtility</name>
  <message>
    <source>MiniBack</source>
    <translation>돌아가기</translation>
  </message>
  <message>
    <source>MiniRefresh</source>
    <translation>새로고침</translation>
  </message>
  <message>
    <source>MiniClose</source>
    <translation>닫기</translation>
  </message>
  <message>
    <source>Loading, please wait.</source>
    <translation>로딩 중입니다. 잠시만 기다려 주세요.</translation>
  </message>
  <message>
    <source>Refresh</source>
    <translation>새로고침</translation>
  </message>
  <message>
    <source>Oops! Unstable Internet connection. Please refresh.</source>
    <translation>아! 네트워크 연결이 원활하지 않네요. 새로고침해서 다시 시도해 보세요.</translation>
  </message>
</context>
</TS>
