# The account library's skin images.

set(here "${CMAKE_CURRENT_LIST_DIR}")

# Dialog frame and message boxes
gsk_draw(common/messagebox_bg "${here}/messagebox_bg.svg")
gsk_draw(common/btn_close_normal "${here}/close_button.svg" GLOW=0)
gsk_draw(common/btn_close_hover "${here}/close_button.svg" GLOW=0.2)
gsk_draw_button(common/btn_456x81_active 456 81 "#0098dc" "#0084c0" none)
gsk_draw_button(common/btn_456x81_inactive 456 81 "#9fd3ee" "#8cc8e8" none)
gsk_draw_button(common/btn_456X81_cancel 456 81 "#ffffff" "#eef1f6" "#ccd2de")
gsk_draw_button(common/btn_675x81_active 675 81 "#0098dc" "#0084c0" none)
gsk_draw(common/success_icon "${here}/notice_icon.svg" "FILL=#2bb673" "PATH=M34 62 52 80 86 42")
gsk_draw(common/warning_icon "${here}/notice_icon.svg" "FILL=#f5a623" "PATH=M60 32V66M60 86V87")

# Line edit
gsk_draw(common/edit_bg_normal "${here}/edit_bg.svg" "FILL=#f5f6fa" "EDGE=#e1e5ec")
gsk_draw(common/edit_bg_hover "${here}/edit_bg.svg" "FILL=#ffffff" "EDGE=#0098dc")
gsk_draw(common/eidt_bg_error "${here}/edit_bg.svg" "FILL=#fff6f6" "EDGE=#f96f68")
gsk_draw(common/edit_del_normal "${here}/edit_del.svg" "INK=#c5ccd8")
gsk_draw(common/edit_del_hover "${here}/edit_del.svg" "INK=#8a94ab")

# Consent
gsk_draw_button(gameprotocol/btn_324x70_ok 324 70 "#0098dc" "#0084c0" none)
gsk_draw_button(gameprotocol/btn_324x70_cancel 324 70 "#ffffff" "#eef1f6" "#ccd2de")

# Enter-game toast: one strip for each skin mode
gsk_draw(common/welcome_bg_1 "${here}/welcome_bg.svg" SIZE=62 HEIGHT=62 INNER=60 INNER_HEIGHT=60 RADIUS=30)
gsk_draw(common/welcome_bg_2 "${here}/welcome_bg.svg" SIZE=83 HEIGHT=84 INNER=81 INNER_HEIGHT=82 RADIUS=41)

# QR image
gsk_draw(common/qrcode_disable "${here}/qrcode_disable.svg")

# Web window
gsk_draw_title_button(common/btn_back_48x48 back "#262626")
gsk_draw_title_button(common/btn_close_48x48 close "#262626")
gsk_draw(common/page_error "${GSK_DRAWINGS}/page_error.svg" "INK=#8a94ab")
gsk_draw(common/internal_web_titlebar "${here}/titlebar_shadow.svg")
