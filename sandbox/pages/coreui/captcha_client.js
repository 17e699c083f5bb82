// Stands in for the captcha service's client, for both of N7CoreUI's pages. The puzzle is one
// button. `sandboxCaptcha.options` is what the page asked for, and `sandboxCaptcha.emit` raises one
// of the service's events.
(() => {
  function start(options, onCreated, panelClass, validation) {
    const listeners = {};
    const emit = (event, value) => listeners[event](value);

    const panel = document.createElement('div');
    panel.className = panelClass;
    panel.hidden = true;
    panel.style.cssText = 'position:fixed;top:0;left:0;padding:3em 2em;text-align:center';
    panel.innerHTML = `<p style="margin:0 0 1.5em">Sandbox captcha</p>
      <button id="solve" style="padding:.7em 2em;border:0;border-radius:.4em;background:#3d6bf5;
        color:#fff;font:inherit;cursor:pointer">I am a player</button>`;
    panel.querySelector('#solve').onclick = () => emit('Success');
    document.body.append(panel);

    const show = () => { panel.hidden = false; };
    const captcha = {
      verify: show, showCaptcha: show, destroy: () => panel.remove(), getValidate: () => validation,
    };
    for (const event of ['Ready', 'Success', 'Close', 'Error']) {
      captcha['on' + event] = listener => { listeners[event] = listener; };
    }
    window.sandboxCaptcha = {options, emit};
    onCreated(captcha);
    emit('Ready');

    const driver = document.createElement('script');
    driver.src = '${HTTP}/pages/page.js';
    driver.dataset.page = 'coreui-captcha';
    document.head.append(driver);
  }

  window.initGeetest = (options, onCreated) => start(options, onCreated, 'geetest_panel', {
    geetest_challenge: options.challenge,
    geetest_validate: 'solved-' + options.challenge,
    geetest_seccode: 'solved-' + options.challenge + '|sandbox',
  });

  window.initGeetest4 = (options, onCreated) => start(options, onCreated, 'geetest_captcha', {
    captcha_id: options.captchaId,
    captcha_output: 'solved-' + options.captchaId,
  });
})();
