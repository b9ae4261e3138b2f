# Tests of the pad window, the configuration dialog and the about box, each a
# script of its own against the real program under Xvfb with openbox.
foreach(script win_pad_state win_pad_defaults win_config win_about win_style_change win_restart
    win_boxes_above win_menu_dpi win_monitors win_caption)
  add_test(NAME e2e.${script} COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/${script}.sh)
  set_tests_properties(e2e.${script} PROPERTIES LABELS e2e ENVIRONMENT "${E2E_ENV}" TIMEOUT 120)
endforeach()
# The dialogs' frame at every opening, under three window managers.
foreach(wm openbox xfwm4 icewm)
  add_test(NAME e2e.win_dialog_actions.${wm}
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/win_dialog_actions.sh ${wm})
  set_tests_properties(e2e.win_dialog_actions.${wm} PROPERTIES LABELS e2e ENVIRONMENT "${E2E_ENV}"
    TIMEOUT 120)
endforeach()
