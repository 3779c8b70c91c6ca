// The libxlsxwriter functions the tables for people are written with.
#include "io/lazy/lazy.h"

#include <xlsxwriter.h>

// Defines C functions under libxlsxwriter's own names, so that callers use the usual header and
// call them as if the library were linked. The first call of each goes through lazy::Symbol, which
// opens the library unless an earlier call has, and looks the name up. The pointer stays in a
// static local to the function, so later calls go straight through it.
#define XLSX(ret, name, params, args)                                                              \
    ABITRON_LAZY(ABITRON_SONAME_XLSXWRITER, ret, name, params, args)

// Parameters and arguments stand in parentheses so that their commas do not split the macro's own
// arguments: workbook_close becomes a function taking lxw_workbook* a that ends in return
// function(a).
XLSX(void, format_set_bg_color, (lxw_format * a, lxw_color_t b), (a, b))
XLSX(void, format_set_bold, (lxw_format * a), (a))
XLSX(void, format_set_bottom, (lxw_format * a, uint8_t b), (a, b))
XLSX(char*, lxw_strerror, (lxw_error a), (a))
XLSX(lxw_format*, workbook_add_format, (lxw_workbook * a), (a))
XLSX(lxw_worksheet*, workbook_add_worksheet, (lxw_workbook * a, const char* b), (a, b))
XLSX(lxw_error, workbook_close, (lxw_workbook * a), (a))
XLSX(lxw_workbook*, workbook_new, (const char* a), (a))
XLSX(lxw_error, workbook_set_properties, (lxw_workbook * a, lxw_doc_properties* b), (a, b))
XLSX(lxw_error, worksheet_autofilter,
     (lxw_worksheet * a, lxw_row_t b, lxw_col_t c, lxw_row_t d, lxw_col_t e), (a, b, c, d, e))
XLSX(void, worksheet_fit_to_pages, (lxw_worksheet * a, uint16_t b, uint16_t c), (a, b, c))
XLSX(void, worksheet_freeze_panes, (lxw_worksheet * a, lxw_row_t b, lxw_col_t c), (a, b, c))
XLSX(lxw_error, worksheet_repeat_rows, (lxw_worksheet * a, lxw_row_t b, lxw_row_t c), (a, b, c))
XLSX(lxw_error, worksheet_set_column,
     (lxw_worksheet * a, lxw_col_t b, lxw_col_t c, double d, lxw_format* e), (a, b, c, d, e))
XLSX(lxw_error, worksheet_write_blank, (lxw_worksheet * a, lxw_row_t b, lxw_col_t c, lxw_format* d),
     (a, b, c, d))
XLSX(lxw_error, worksheet_write_number,
     (lxw_worksheet * a, lxw_row_t b, lxw_col_t c, double d, lxw_format* e), (a, b, c, d, e))
XLSX(lxw_error, worksheet_write_string,
     (lxw_worksheet * a, lxw_row_t b, lxw_col_t c, const char* d, lxw_format* e), (a, b, c, d, e))
