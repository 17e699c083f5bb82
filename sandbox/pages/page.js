// Lets a test or the tour run scripts in the page that includes this file:
//   <script src="/pages/page.js" data-page="NAME"></script>
(() => {
  const page = encodeURIComponent(document.currentScript.dataset.page);
  const origin = new URL(document.currentScript.src).origin;

  async function call(verb, id = 0, body = "") {
    const address = `${origin}/sandbox/remote/${verb}?page=${page}&id=${id}`;
    return (await fetch(address, { method: "POST", body })).text();
  }

  async function obey({ id, order }) {
    const answer = (result) => call("answer", id, JSON.stringify(result));
    if (order.leavesPage) {
      await answer({ value: null });
      return (0, eval)(order.script);
    }
    try {
      await answer({ value: (await (0, eval)(order.script)) ?? null });
    } catch (error) {
      await answer({ error: String(error) });
    }
  }

  async function serve() {
    const load = await call("loaded");
    for (let text; (text = await call("next", load)) !== "stop"; ) {
      if (text) obey(JSON.parse(text));
    }
  }

  if (document.readyState === "loading") addEventListener("DOMContentLoaded", serve);
  else serve();
})();
