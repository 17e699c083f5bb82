const names = [
  'CB_Call_GameSDK', 'loginSuccess', 'closeWindow', 'payAction', 'reorder', 'notify', 'hideClose',
  'SetOrderNum', 'SetWindowSize', 'SetPayErrorMsg',
];
const external = {};
for (const name of names) {
  external[name] = (...values) => send('external.' + name, values);
}
Object.defineProperty(window, 'external', {value: external, configurable: true});
