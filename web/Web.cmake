# The browser build (Emscripten): the program as bubblewash.js + .wasm, the art and the font
# packed into bubblewash.data, and our page around them. `bubblewash_web` writes the whole
# static folder to BW_WEB_OUT (scripts/web.sh passes build-web/); web/stamp.mjs then names the
# program's files after their content, writes the service worker's list and the compressed copies.
set(BW_WEB_FONT "${BW_SYSTEM_FONT}" CACHE FILEPATH "The font packed into the browser build")
set(BW_WEB_OUT "${CMAKE_BINARY_DIR}/web" CACHE PATH "Where bubblewash_web writes the static folder")

if(TARGET bubblewash)
  set_target_properties(bubblewash PROPERTIES SUFFIX ".js")
  # The page's bridge is only called from JavaScript: link it in directly.
  target_sources(bubblewash PRIVATE ${CMAKE_SOURCE_DIR}/web/PageBridge.cpp)
  target_link_options(bubblewash PRIVATE
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=33554432  # 32 MiB: the game holds about 10 on its heap; it grows if it must
    -sENVIRONMENT=web
    -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString
    -sEXPORTED_FUNCTIONS=_main,_malloc,_free
    # SDL's browser audio calls these two from its own JavaScript.
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-funcs.json
    -lidbfs.js
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/pre.js"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
    "SHELL:--preload-file ${BW_WEB_FONT}@${BW_PACKED_FONT}")
  set_property(TARGET bubblewash APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/pre.js)

  find_program(BW_NODE node REQUIRED)
  set(bw_page_files ${CMAKE_SOURCE_DIR}/web/index.html ${CMAKE_SOURCE_DIR}/web/icon.svg
    ${CMAKE_SOURCE_DIR}/web/manifest.webmanifest ${CMAKE_SOURCE_DIR}/web/sw.js ${CMAKE_SOURCE_DIR}/web/turn.svg
    ${CMAKE_SOURCE_DIR}/web/icons/icon-192.png ${CMAKE_SOURCE_DIR}/web/icons/icon-512.png
    ${CMAKE_SOURCE_DIR}/web/icons/icon-maskable-512.png ${CMAKE_SOURCE_DIR}/web/icons/apple-touch-icon.png)
  add_custom_target(bubblewash_web ALL
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${BW_WEB_OUT}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${BW_WEB_OUT}
    COMMAND ${CMAKE_COMMAND} -E copy
      $<TARGET_FILE_DIR:bubblewash>/bubblewash.js $<TARGET_FILE_DIR:bubblewash>/bubblewash.wasm
      $<TARGET_FILE_DIR:bubblewash>/bubblewash.data
      ${bw_page_files} ${BW_WEB_FONT} ${BW_WEB_OUT}/
    COMMAND ${BW_NODE} ${CMAKE_SOURCE_DIR}/web/stamp.mjs ${BW_WEB_OUT}
    DEPENDS bubblewash ${bw_page_files} ${CMAKE_SOURCE_DIR}/web/stamp.mjs
    COMMENT "Writing the browser build to ${BW_WEB_OUT}")
endif()
