# The images of the title-bar windows, in both themes.

set(miniwebview_drawings "${CMAKE_CURRENT_LIST_DIR}")

# miniwebview_draw_svg(image template): like gsk_draw, for an image that stays a drawing.
function(miniwebview_draw_svg image template)
  configure_file("${miniwebview_drawings}/${template}"
    "${CMAKE_CURRENT_BINARY_DIR}/drawings/${image}.svg" @ONLY)
endfunction()

function(miniwebview_draw_theme theme INK shadow)
  set(back "M25.5 14 17.5 22 25.5 30")
  set(reload "M29.6 24.6A8 8 0 1 1 28.9 18M29.6 13V18.4H24.2")
  set(close "M15 15 29 29M29 15 15 29")
  set(states normal hover disable)
  set(glows 0 0.14 0)
  set(strengths 0.85 1 0.3)
  foreach(button back reload close)
    set(PATH "${${button}}")
    foreach(state GLOW STRENGTH IN ZIP_LISTS states glows strengths)
      miniwebview_draw_svg(button/${theme}/btn_${button}_44x44_${state} title_button.svg)
    endforeach()
  endforeach()

  set(STRENGTH ${shadow})
  miniwebview_draw_svg(title/${theme}/title_shadow_1x12 title_shadow.svg)
  gsk_draw(error/${theme}/network_error "${miniwebview_drawings}/network_error.svg")
  foreach(frame RANGE 11)
    math(EXPR angle "${frame} * 30")
    gsk_draw(loading/${theme}/loading${frame} "${GSK_DRAWINGS}/loading.svg" ANGLE=${angle})
  endforeach()
endfunction()

# miniwebview_draw_glyph(button family path outline...): a gamepad's button, up and down.
function(miniwebview_draw_glyph button family PATH)
  set(stem button/dark/icon_${button}_32x32_${family})
  gsk_draw(${stem}_normal "${miniwebview_drawings}/glyph.svg" FILL=\#2B2B2B INK=white ${ARGN})
  gsk_draw(${stem}_pressed "${miniwebview_drawings}/glyph.svg" FILL=white INK=\#141414 ${ARGN})
endfunction()

# miniwebview_images(target): compiles them all into the target.
function(miniwebview_images target)
  miniwebview_draw_theme(dark white 0.35)
  miniwebview_draw_theme(light "#141414" 0.12)
  gsk_draw(error/btn_refresh_normal "${miniwebview_drawings}/refresh_button.svg" FILL=\#F5B83D)
  gsk_draw(error/btn_refresh_hover "${miniwebview_drawings}/refresh_button.svg" FILL=\#FFCF66)

  set(face LEFT=4.5 TOP=4.5 WIDTH=23 HEIGHT=23 RADIUS=11.5)
  set(shoulder LEFT=2.5 TOP=7.5 WIDTH=27 HEIGHT=17 RADIUS=5)
  set(letter_b "v8h3a2.1 2.1 0 0 0 0-4.2h-3h2.6a1.9 1.9 0 0 0 0-3.8z")
  miniwebview_draw_glyph(back xbox "M10 12v8h4.5M17.5 12${letter_b}" ${shoulder})
  miniwebview_draw_glyph(reload xbox "M12.5 12 16 16.5 19.5 12M16 16.5V20.5" ${face})
  miniwebview_draw_glyph(close xbox "M13.7 12${letter_b}" ${face})
  miniwebview_draw_glyph(back playstation "M10.5 12v8h4.5M18.5 13.6 21 12v8" ${shoulder})
  miniwebview_draw_glyph(reload playstation "M16 10.5 21 19.5H11z" ${face})
  miniwebview_draw_glyph(close playstation "M11 16a5 5 0 1 0 10 0a5 5 0 1 0-10 0" ${face})

  gsk_resources(${target} PREFIX /resources/miniwebview/common
    FOLDER "${CMAKE_CURRENT_BINARY_DIR}/drawings")
endfunction()
