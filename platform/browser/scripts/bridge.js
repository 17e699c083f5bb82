// The page's half of CefJSBridge. It ends with the document, and so do its two tables.
if (window !== window.top) return;

const pageCallbacks = new Map();
const pageFunctions = new Map();
let lastId = 0;

const bridge = {
  call(name, parameters, callback) {
    pageCallbacks.set(++lastId, callback);
    send('CallCppFunction', [name, JSON.stringify(parameters), String(lastId)]);
  },

  register(name, pageFunction) {
    pageFunctions.set(name, pageFunction);
  },

  ExecuteJsCallback(id, hasError, result) {
    const callback = pageCallbacks.get(id);
    pageCallbacks.delete(id);
    if (callback) callback(hasError, result ? JSON.parse(result) : undefined);
  },

  CallJsFunction(name, parameters, id) {
    const result = pageFunctions.get(name)?.(JSON.parse(parameters));
    if (typeof result !== 'object' || result === null) return;
    send('ExecuteCppCallback', [JSON.stringify(result), String(id)]);
  },
};
Object.defineProperty(window, 'CefJSBridge', {value: bridge});
