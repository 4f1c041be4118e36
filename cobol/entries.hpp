#pragma once
// The entries of a COBOL program's CALL "name": every argument by reference,
// in the routine's order; the int handed back is the caller's RETURN-CODE.
// cobc calls a name with each hyphen as two underscores, so the symbols are
// the routines' own names (__KEY-READ-STRING is __KEY__READ__STRING); the
// C++ names are legal ones, the symbols set by asm labels.

#include "lib/bytes.hpp"

extern "C" {

using svc::Byte;

// Screen output.
int scr_save_screen(Byte* area) __asm__("__SCR_SAVE_SCREEN");
int scr_restore_screen(Byte* area) __asm__("__SCR_RESTORE_SCREEN");
int scr_clear_screen() __asm__("__SCR_CLEAR_SCREEN");
int scr_dissolve_screen() __asm__("__SCR_DISSOLVE_SCREEN");
int scr_highlight_screen() __asm__("__SCR_HIGHLIGHT_SCREEN");
int scr_scroll_window_up(Byte* lines, Byte* attribute, Byte* top, Byte* left, Byte* bottom, Byte* right)
    __asm__("__SCR_SCROLL_WINDOW_UP");
int scr_scroll_window_down(Byte* lines, Byte* attribute, Byte* top, Byte* left, Byte* bottom, Byte* right)
    __asm__("__SCR_SCROLL_WINDOW_DOWN");
int scr_shadow_window(Byte* top, Byte* left, Byte* width, Byte* height) __asm__("__SCR_SHADOW_WINDOW");
int scr_display_char_a_nc(Byte* character, Byte* attribute, Byte* page, Byte* count)
    __asm__("__SCR_DISPLAY_CHAR_A_NC");
int scr_display_color_string(Byte* row, Byte* col, Byte* length, Byte* chars, Byte* attrs)
    __asm__("__SCR_DISPLAY_COLOR_STRING");
int scr_display_window(Byte* row, Byte* col, Byte* width, Byte* height, Byte* cells)
    __asm__("__SCR_DISPLAY_WINDOW");
int scr_display_sil_file(Byte* file, Byte* screen) __asm__("__SCR_DISPLAY_SIL_FILE");

// Keyboard, cursor and display adapter.
int key_read_char_w_ne_n132(Byte* key) __asm__("__KEY_READ_CHAR_W_NE_N132");
int key_read_char_nw_ne_n132(Byte* key) __asm__("__KEY_READ_CHAR_NW_NE_N132");
int key_get_keyboard_status(Byte* flags) __asm__("__KEY_GET_KEYBOARD_STATUS");
int vid_set_cursor_pos(Byte* page, Byte* row, Byte* col) __asm__("__VID_SET_CURSOR_POS");
int vid_cursor_off() __asm__("__VID_CURSOR_OFF");
int vid_cursor_on() __asm__("__VID_CURSOR_ON");
int vid_cursor_on_block() __asm__("__VID_CURSOR_ON_BLOCK");
int vid_get_monitor_type(Byte* type) __asm__("__VID_GET_MONITOR_TYPE");
int vid_disable_blinking(Byte* code) __asm__("__VID_DISABLE_BLINKING");
int vid_enable_blinking(Byte* code) __asm__("__VID_ENABLE_BLINKING");

// Files and the environment.
int fle_find_file(Byte* status, Byte* flag, Byte* attribute, Byte* spec, Byte* record) __asm__("__FLE_FIND_FILE");
int fle_delete_file(Byte* name) __asm__("__FLE_DELETE_FILE");
int fle_create_file(Byte* name, Byte* attribute, Byte* status) __asm__("__FLE_CREATE_FILE");
int fle_open_file(Byte* name, Byte* mode, Byte* handle, Byte* status) __asm__("__FLE_OPEN_FILE");
int fle_close_file(Byte* handle, Byte* status) __asm__("__FLE_CLOSE_FILE");
int fle_write_file2(Byte* handle, Byte* count, Byte* done, Byte* status, Byte* data) __asm__("__FLE_WRITE_FILE2");
int fle_read_file2(Byte* handle, Byte* count, Byte* done, Byte* status, Byte* data) __asm__("__FLE_READ_FILE2");
int hrd_get_environment(Byte* count, Byte* data) __asm__("__HRD_GET_ENVIRONMENT");

// Sound and conversions.
int snd_beep() __asm__("__SND_BEEP");
int snd_beep_beep_beep() __asm__("__SND_BEEP_BEEP_BEEP");
int snd_thud() __asm__("__SND_THUD");
int oth_hex_character(Byte* field) __asm__("__OTH_HEX_CHARACTER");
int oth_hex_convert(Byte* field) __asm__("__OTH_HEX_CONVERT");
int oth_upper_case(Byte* length, Byte* text) __asm__("__OTH_UPPER_CASE");
int oth_and_numbers(Byte* a, Byte* b, Byte* result) __asm__("__OTH_AND_NUMBERS");
int oth_data_length(Byte* text, Byte* result) __asm__("__OTH_DATA_LENGTH");

// The field input (__KEY-READ-STRING).
int key_read_string(Byte* field_row, Byte* field_column, Byte* field_length, Byte* cursor_offset,
                    Byte* edit_attribute, Byte* show_before_flag, Byte* show_after_flag, Byte* after_attribute,
                    Byte* terminating_key, Byte* field_text) __asm__("__KEY__READ__STRING");

// The map input (__KEY-READ-MAP).
int key_read_map(Byte* field_count, Byte* normal_attribute, Byte* current_attribute, Byte* show_all_flag,
                 Byte* current_field, Byte* terminating_key, Byte* map_field_table, Byte* map_field_texts)
    __asm__("__KEY__READ__MAP");

}  // extern "C"
