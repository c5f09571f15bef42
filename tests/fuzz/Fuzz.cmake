# The fuzz targets: each tests/fuzz/<name>.cpp is one libFuzzer program "fuzz_<name>" in
# <build>/fuzz/, over the same libraries the game links. Its seeds are in
# tests/fuzz/corpus/<name>/, its dictionary (when the format has keywords) in
# tests/fuzz/dict/<name>.dict. `cmake --build <build> --target fuzz` builds them all.
file(GLOB FUZZ_TARGET_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/*.cpp)
list(FILTER FUZZ_TARGET_SOURCES EXCLUDE REGEX "/FuzzSupport\\.cpp$")
add_custom_target(fuzz)
foreach(src ${FUZZ_TARGET_SOURCES})
  get_filename_component(name ${src} NAME_WE)
  add_executable(fuzz_${name} ${src} ${CMAKE_SOURCE_DIR}/tests/fuzz/FuzzSupport.cpp
                 ${CMAKE_SOURCE_DIR}/app/AdScriptCommands.cpp)
  target_compile_definitions(fuzz_${name} PRIVATE BULWARK_FUZZ_MAIN=1)
  target_link_libraries(fuzz_${name} PRIVATE bulwark_game)
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  set_target_properties(fuzz_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  add_dependencies(fuzz fuzz_${name})
endforeach()
