// A page's side of Glasswing. Load qrc:///qtwebchannel/qwebchannel.js before it.
const gwing = (() => {
  const bridge = new Promise((resolve) => {
    new QWebChannel(qt.webChannelTransport, (channel) => resolve(channel.objects.__JSBridge__));
  });
  let questions = 0;

  /** Posts a text as it is. */
  async function post(text) {
    (await bridge).postMessage(text);
  }

  const send = (type, data, callback) => post(JSON.stringify({ type, data, callback }));

  /** Sends a message that is answered, and resolves to the JSON answer. */
  function ask(type, data) {
    const name = `answer${++questions}`;
    return new Promise((resolve) => {
      gwing[name] = (text) => resolve(JSON.parse(text));
      send(type, data, `gwing.${name}`);
    });
  }

  /** Loads the game's own font from the library's font server. */
  async function loadFont() {
    const address = `http://localhost:${GWING.ENV.assetsPort}/font/Headline.ttf`;
    document.fonts.add(await new FontFace("Headline", `url(${address})`).load());
  }

  function toast({ message, type }) {
    const note = Object.assign(document.createElement("div"), { textContent: message });
    note.className = `toast ${type}`;
    document.querySelector(".toast")?.remove();
    document.body.append(note);
  }
  window.GWING = Object.assign(window.GWING ?? {}, { API: { toast } });

  // A button names its message in data-send and its address in data-url.
  addEventListener("click", ({ target }) => {
    const { send: type, url } = target.closest("[data-send]")?.dataset ?? {};
    if (type) send(type, { url });
  });

  return { post, send, ask, loadFont };
})();
