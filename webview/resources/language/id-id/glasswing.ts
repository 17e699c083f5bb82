<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="id_ID">
<context>
  <name>LanguageStringUtility</name>
  <message>
    <source>MiniBack</source>
    <translation>Kembali</translation>
  </message>
  <message>
    <source>MiniRefresh</source>
    <translation>Muat ulang</translation>
  </message>
  <message>
    <source>MiniClose</source>
    <translation>Tutup</translation>
  </message>
  <message>
    <source>Loading, please wait.</source>
    <translation>Memuat, tunggu.</translation>
  </message>
  <message>
    <source>Refresh</source>
    <translation>Muat ulang</translation>
  </message>
  <message>
    <source>Oops! Unstable Internet connection. Please refresh.</source>
    <translation>Uups! Koneksi Internet tidak stabil. Coba muat ulang.</translation>
  </message>
</context>
</TS>
