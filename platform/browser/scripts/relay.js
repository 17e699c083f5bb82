function report(fromPage, name, texts) {
  // Half a surrogate pair has no UTF-8 form, and would cost the whole message.
  texts = texts.map((text) => text.replace(/\p{Surrogate}/gu, '\ufffd'));
  const message = {origin: self.origin, mainFrame: window === window.top, fromPage, name, texts};
  console.debug('$MARK' + JSON.stringify(message));
}

window.addEventListener('castellan-call', (event) => {
  const words = event.detail;
  if (Array.isArray(words)) report(true, String(words[0]), words.slice(1).map(String));
});

if (location.protocol !== 'about:') {
  report(false, 'arrived', []);
  window.addEventListener('load', (event) => {
    if (event.isTrusted) report(false, 'loaded', []);
  });
}
