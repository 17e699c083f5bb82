const names = [
  'CloseAccountSuccess', 'ConfirmAgreement', 'ConsentAgreement', 'RefuseAgreement', 'SetOrderNum',
  'SetPayErrorMsg', 'SetWindowSize', 'closeWindow', 'hideClose', 'loginSuccess', 'notify',
  'payAction', 'reorder', 'submitCaptcha',
];
for (const name of names) {
  window[name] = (...values) => send('page.' + name, values);
}
