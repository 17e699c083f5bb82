# Skin images that differ only in size or colour are drawn from SVG templates.

set(GSK_DRAWINGS "${PROJECT_SOURCE_DIR}/common/qt/skin/drawings")

# gsk_draw(image template [NAME=value...])
#
# Fills the @NAME@ places of a template. `image` is the result's resource name without ".png".
function(gsk_draw image template)
  foreach(setting IN LISTS ARGN)
    string(REGEX MATCH "^([A-Z_]+)=(.*)$" setting "${setting}")
    set(${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
  endforeach()
  configure_file("${template}" "${CMAKE_CURRENT_BINARY_DIR}/drawings/${image}.png.svg" @ONLY)
endfunction()

# gsk_draw_button(stem width height fill hover-fill edge): stem_normal.png and stem_hover.png.
function(gsk_draw_button stem width height normal hover edge)
  math(EXPR inner_width "${width} - 2")
  math(EXPR inner_height "${height} - 2")
  foreach(state normal hover)
    gsk_draw(${stem}_${state} "${GSK_DRAWINGS}/button.svg" FILL=${${state}} EDGE=${edge})
  endforeach()
endfunction()

# gsk_draw_title_button(stem back|close ink): the same pair for a title bar's button.
function(gsk_draw_title_button stem glyph ink)
  set(back "M37 19 24 32 37 45")
  set(close "M21 21 43 43M43 21 21 43")
  set(template "${GSK_DRAWINGS}/title_button.svg")
  gsk_draw(${stem}_normal "${template}" "PATH=${${glyph}}" INK=${ink} GLOW=0)
  gsk_draw(${stem}_hover "${template}" "PATH=${${glyph}}" INK=${ink} GLOW=0.14)
endfunction()

# gsk_skin_images(target PREFIX /name)
#
# Compiles what the current folder has drawn into the target, together with the images that the
# widgets of common/qt/skin look for under the library's image folder.
function(gsk_skin_images target)
  cmake_parse_arguments(arg "" "PREFIX" "" ${ARGN})
  foreach(frame RANGE 11)
    math(EXPR angle "${frame} * 30")
    foreach(ink white black)
      gsk_draw(common/loading/${ink}/loading${frame} "${GSK_DRAWINGS}/loading.svg"
        INK=${ink} ANGLE=${angle})
    endforeach()
  endforeach()
  foreach(name textruelefttop textruebottomright)
    gsk_draw(common/${name} "${GSK_DRAWINGS}/${name}.svg")
  endforeach()
  foreach(side bottom left)
    gsk_draw(common/tooltip_${side} "${GSK_DRAWINGS}/tooltip.svg")
  endforeach()
  set(triangle "${GSK_DRAWINGS}/tooltip_triangle.svg")
  gsk_draw(common/tooltip_triangle_left "${triangle}" WIDTH=12 HEIGHT=24 "PATH=M12 0 0 12 12 24")
  gsk_draw(common/tooltip_triangle_right "${triangle}" WIDTH=12 HEIGHT=24 "PATH=M0 0 12 12 0 24")
  gsk_draw(common/tooltip_triangle_bottom "${triangle}" WIDTH=25 HEIGHT=12 "PATH=M0 0 12.5 12 25 0")
  gsk_resources(${target} PREFIX "${arg_PREFIX}" FOLDER "${CMAKE_CURRENT_BINARY_DIR}/drawings")
endfunction()
