// What the captcha pages of both regions share: steps, messages and the service's client.
'use strict';

const Step = {loading: '0', ready: '1', error: '-1'};
const TIMEOUT_MS = 10000;
const FAULT_DELAY_MS = 300;

const query = new URLSearchParams(location.search);
const is2k = innerWidth >= 2550 && innerHeight >= 1300;

let bridge = null;

/** Connects on first use; messages keep their order. */
function send(type, body) {
  bridge = bridge || new Promise(resolve => {
    new QWebChannel(qt.webChannelTransport, channel => resolve(channel.objects.VoVoZarede));
  });
  bridge.then(native => native.SendMsgToNative(type, JSON.stringify(body)));
}

function showStep(step) {
  document.body.dataset.step = step;
}

function cancel() {
  send('web_captcha_result', {result: 2, msg: '人机校验取消', data: null});
}

function fail(data, type = 'web_captcha_error', msg = '人机校验错误') {
  showStep(Step.error);
  send(type, {msg, data, ua: navigator.userAgent});
}

function showPage(texts) {
  for (const [id, text] of Object.entries(texts)) document.getElementById(id).textContent = text;
  document.body.classList.toggle('screen-2k', is2k);
  document.body.classList.toggle('skin-farreach', query.get('skin') === 'farreach');
  document.getElementById('close').onclick = cancel;
}

/** Fetches the client from the address that the library has put into the page, then hands its entry
 *  function to `start`. */
function withClient(requiredKeys, entryName, start) {
  const failSoon = reason => setTimeout(() => fail(reason), FAULT_DELAY_MS);
  if (!requiredKeys.every(key => query.get(key))) return failSoon('人机校验参数缺失');

  const begin = () => window[entryName] ? start(window[entryName]) : failSoon('geetest初始化失败');
  if (!window.captchaClientUrl) return begin();
  const script = document.createElement('script');
  script.onload = script.onerror = begin;
  script.src = window.captchaClientUrl;
  document.head.append(script);
}

/** Follows a captcha to its end. `panel` selects the element that the client adds to the page. */
function watch(captcha, {panel, verify, extraResult = {}}) {
  captcha.onReady(() => {
    const element = document.querySelector(panel);
    if (element) document.getElementById('main').append(element);
    showStep(Step.ready);
    verify();
  });
  captcha.onSuccess(() => {
    const data = {...captcha.getValidate(), ...extraResult};
    send('web_captcha_result', {result: 0, msg: '人机校验通过', data});
  });
  captcha.onClose(cancel);
  captcha.onError(error => {
    // The client recovers from this one by itself.
    if (error && (error.code || error.error_code) === 'error_01') return;
    captcha.destroy();
    fail(error);
  });
}
