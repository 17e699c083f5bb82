<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
  <name>LanguageStringUtility</name>
  <message>
    <source>MiniBack</source>
    <translation>戻る</translation>
  </message>
  <message>
    <source>MiniRefresh</source>
    <translation>更新</translation>
  </message>
  <message>
    <source>MiniClose</source>
    <translation>閉じる</translation>
  </message>
  <message>
    <source>Loading, please wait.</source>
    <translation>読み込み中です。しばらくお待ちください。</translation>
  </message>
  <message>
    <source>Refresh</source>
    <translation>更新</translation>
  </message>
  <message>
    <source>Oops! Unstable Internet connection. Please refresh.</source>
    <translation>ネットワークが不安定です。ページを更新してください。</translation>
  </message>
</context>
</TS>
