// What the pages of Castellan's windows share. The functions they call into the launcher, such as
// closeWindow and payAction, are on the window object before any script runs.
const query = new URLSearchParams(location.search);
const element = (id) => document.getElementById(id);

function fill(texts) {
  for (const [id, text] of Object.entries(texts)) element(id).textContent = text ?? "";
}

function onClick(actions) {
  for (const [id, action] of Object.entries(actions)) element(id).onclick = () => action();
}
