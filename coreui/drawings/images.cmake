# The library's skin images.

set(here "${CMAKE_CURRENT_LIST_DIR}")

# Consent dialogs
foreach(width 328 456)
  gsk_draw_button(gameprotocol/btn_${width}x80_ok ${width} 80 "#0098dc" "#0084c0" none)
  gsk_draw_button(gameprotocol/btn_${width}x80_cancel ${width} 80 "#ffffff" "#eef1f6" "#ccd2de")
endforeach()
gsk_draw(gameprotocol/headerbgimg "${here}/header.svg")
gsk_draw(common/check_normal "${here}/check.svg" "FILL=#ffffff" "EDGE=#aab2c2")
gsk_draw(common/check_hover "${here}/check.svg" "FILL=#ffffff" "EDGE=#0098dc")
gsk_draw(common/check_error "${here}/check.svg" "FILL=#ffffff" "EDGE=#f96f68")
gsk_draw(common/checked_normal "${here}/check.svg" "FILL=#0098dc" "EDGE=#0098dc")

# Web window: "sg" is the dark skin and "cn" the light one
foreach(glyph back close)
  gsk_draw_title_button(common/sg/btn_${glyph} ${glyph} "#ffffff")
  gsk_draw_title_button(common/cn/btn_${glyph} ${glyph} "#262626")
endforeach()
gsk_draw_button(common/sg/btn_refresh 328 80 "#f0f2f6" "#cfd5e0" none)
gsk_draw_button(common/cn/btn_refresh 328 80 "#0098dc" "#0084c0" none)
gsk_draw(common/sg/page_error "${GSK_DRAWINGS}/page_error.svg" "INK=#d4d8dd")
gsk_draw(common/cn/page_error "${GSK_DRAWINGS}/page_error.svg" "INK=#667089")
gsk_draw(common/sg/shadow_line "${here}/shadow_line.svg" DEPTH=0.3)
gsk_draw(common/cn/shadow_line "${here}/shadow_line.svg" DEPTH=0.08)
