<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR">
<context>
  <name>LanguageStringUtility</name>
  <message>
    <source>MiniBack</source>
    <translation>Voltar</translation>
  </message>
  <message>
    <source>MiniRefresh</source>
    <translation>Atualizar</translation>
  </message>
  <message>
    <source>MiniClose</source>
    <translation>Fechar</translation>
  </message>
  <message>
    <source>Loading, please wait.</source>
    <translation>Carregando, aguarde.</translation>
  </message>
  <message>
    <source>Refresh</source>
    <translation>Atualizar</translation>
  </message>
  <message>
    <source>Oops! Unstable Internet connection. Please refresh.</source>
    <translation>Ops! Conexão instável com a internet. Tente atualizar.</translation>
  </message>
</context>
</TS>
