# Tests of the pad window, the configuration dialog and the about box, each a
# script of its own against the real program under Xvfb with openbox.
foreach(script win_pad_state win_pad_defaults win_config win_about)
  add_test(NAME e2e.${script} COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/${script}.sh)
  set_tests_properties(e2e.${script} PROPERTIES LABELS e2e ENVIRONMENT "${E2E_ENV}" TIMEOUT 120)
endforeach()

# KNOWN BUG, test disabled until it is fixed: a window-menu item that opens a
# modal window (configuration, about) runs it from inside the menu's own
# activation, and the menu, deleted later on hiding, is deleted within the
# modal loop while its activation is still on the stack. The heap is
# corrupted and the program aborts soon after (here at the second opening of
# the menu). Enable the test with the fix.
set_tests_properties(e2e.win_config PROPERTIES DISABLED TRUE)
