'use strict';

showPage({title: '安全验证', error: '加载失败，请关闭重试', loading: '正在加载，请稍后'});

withClient(['gt', 'challenge'], 'initGeetest', init => init({
  gt: query.get('gt'),
  challenge: query.get('challenge'),
  https: true,
  offline: query.get('success') !== '1',
  new_captcha: query.get('new_captcha') === 'true',
  timeout: TIMEOUT_MS,
  product: 'bind',
  area: '#main',
  bg_color: 'white',
  hideClose: true,
  remUnit: is2k ? 16 / 1.5 : 16,
}, captcha => watch(captcha, {panel: '.geetest_panel', verify: () => captcha.verify()})));
