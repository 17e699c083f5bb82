#pragma once

#include <string>

#include "gsk/api.h"

// A small Qt library that puts widgets in the overlay, as the kit's libraries do. Plugin thread.

enum class PanelKind {
  /** Half-transparent black, with two buttons, "first" and "second", that count their clicks. */
  Mask,
  /** The same at a fixed 300 by 200. */
  Small,
  /** Takes no input. */
  Toast,
  /** A mask with a line edit, "entry", below the buttons. */
  Form,
};

enum class WidgetAction { Add, Show, Hide, Close, Delete, Remove, Destroy };

GSK_API void OverlayClient_MakePanel(const char* name, PanelKind kind);
GSK_API void OverlayClient_MakePage(const char* name, const char* address);
GSK_API void OverlayClient_Do(WidgetAction action, const char* name);
GSK_API bool OverlayClient_IsAlive(const char* name);
/** Has the next turn of the event loop throw from a timer's handler. */
GSK_API void OverlayClient_ThrowFromAnEvent();
/** The name of the frame's current widget, or "". */
GSK_API void OverlayClient_Current(std::string* name);
