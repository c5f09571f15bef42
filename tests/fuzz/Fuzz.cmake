# The fuzz targets: each tests/fuzz/<name>.cpp is one libFuzzer program "fuzz_<name>" in
# <build>/fuzz/, over the same libraries the game links. Its seeds are in
# tests/fuzz/corpus/<name>/, its dictionary (when the format has keywords) in
# tests/fuzz/dict/<name>.dict. `cmake --build <build> --target fuzz` builds them all.
file(GLOB FUZZ_TARGET_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/*.cpp)
list(FILTER FUZZ_TARGET_SOURCES EXCLUDE REGEX "/FuzzSupport\\.cpp$")
# A target links the game unless it reads with less (then it builds sooner).
set(FUZZ_LIBS_network_time bulwark_engine)
set(FUZZ_LIBS_ad_config bulwark_admodule)
set(FUZZ_LIBS_ad_store bulwark_admodule)
set(FUZZ_LIBS_headless_script bulwark_sdkbridge)
# The script target reads with the game's own script commands.
set(FUZZ_SOURCES_headless_script ${CMAKE_SOURCE_DIR}/app/AdScriptCommands.cpp)
add_custom_target(fuzz)
foreach(src ${FUZZ_TARGET_SOURCES})
  get_filename_component(name ${src} NAME_WE)
  add_executable(fuzz_${name} ${src} ${CMAKE_SOURCE_DIR}/tests/fuzz/FuzzSupport.cpp ${FUZZ_SOURCES_${name}})
  target_compile_definitions(fuzz_${name} PRIVATE BULWARK_FUZZ_MAIN=1)
  if(DEFINED FUZZ_LIBS_${name})
    target_link_libraries(fuzz_${name} PRIVATE ${FUZZ_LIBS_${name}})
  else()
    target_link_libraries(fuzz_${name} PRIVATE bulwark_game)
  endif()
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  set_target_properties(fuzz_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  add_dependencies(fuzz fuzz_${name})
endforeach()
