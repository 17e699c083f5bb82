'use strict';

const LANGUAGES = new Map([
  // The client's name for the language, then title, error and loading texts.
  ['en-us', ['eng', 'SECURITY VERIFICATION', 'Loading failed. Please close the page and retry.',
             'Loading, please wait.']],
  ['ja-jp', ['jpn', 'セキュリティ認証', '読み込みに失敗しました。閉じてからもう一度お試しください。',
             '読み込み中です。しばらくお待ちください。']],
  ['ko-kr', ['kor', '보안 인증', '불러오지 못했습니다. 창을 닫고 다시 시도해 주세요.',
             '불러오는 중입니다. 잠시만 기다려 주세요.']],
  ['zh-tw', ['zho-tw', '安全驗證', '載入失敗，請關閉重試', '正在載入，請稍後']],
  ['zh-cn', ['zho', '安全验证', '加载失败，请关闭重试', '正在加载，请稍后']],
]);

const [language, ...texts] = LANGUAGES.get(query.get('lang')) || LANGUAGES.get('en-us');
showPage({title: texts[0], error: texts[1], loading: texts[2]});

setTimeout(() => {
  if (document.body.dataset.step === Step.loading) showStep(Step.error);
}, TIMEOUT_MS);

withClient(['geetestId', 'challenge', 'riskType'], 'initGeetest4', init => init({
  captchaId: query.get('geetestId'),
  riskType: query.get('riskType'),
  language,
  product: 'bind',
  protocol: 'https://',
  timeout: TIMEOUT_MS,
  hideBar: ['close'],
  rem: is2k ? 1.35 : 1,
  mask: {outside: false, bgColor: 'transparent'},
  onError: error => fail(error, 'web_captcha_init_error', '人机校验初始化错误'),
}, captcha => watch(captcha, {
  panel: '.geetest_captcha',
  verify: () => captcha.showCaptcha(),
  extraResult: {challenge: query.get('challenge')},
})));
