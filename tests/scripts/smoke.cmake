# The windowed smoke test: the window tests of the test binary (a scene, effects and the
# overlay drawn through the real window and read back; the game's own screenshot) run under
# a virtual X display. Without a display those tests skip in the ordinary run.
find_program(XVFB_RUN xvfb-run)
if(XVFB_RUN)
  add_test(NAME window_smoke
           COMMAND ${XVFB_RUN} -a -s "-screen 0 540x960x24"
                   $<TARGET_FILE:bulwark_tests> --gtest_filter=WindowSmoke.*:GameWindow.*)
  set_tests_properties(window_smoke PROPERTIES TIMEOUT 300 ENVIRONMENT "SDL_AUDIODRIVER=dummy")
else()
  message(STATUS "xvfb-run not found: the window_smoke test is not registered")
endif()
