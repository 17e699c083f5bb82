// Taken before the page's scripts can replace them.
const dispatch = window.dispatchEvent.bind(window);
const Message = window.CustomEvent;

// Only strings cross; any other argument arrives as the empty text.
function send(name, values) {
  const detail = [name];
  for (let i = 0; i < values.length; ++i) {
    detail[i + 1] = typeof values[i] === 'string' ? values[i] : '';
  }
  dispatch(new Message('castellan-call', {detail}));
}
