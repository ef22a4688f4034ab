/* The identifiers of the control library's resources and menu commands. The resource compiler reads this too. */
#pragma once

#define QCCID_MODULE 0

/* The number-entry dialog. */
#define QCCIDD_NUMBER        4001
#define QCCIDC_NUMBER_EDIT   101
#define QCCIDC_NUMBER_PROMPT 102
#define QCCIDC_NUMBER_SPARE  103

/* The edit bar's keys, and their commands in the order of its buttons. */
#define QCCIDA_EDITBAR           1006
#define QCCIDM_EDITBAR_ADD       1001
#define QCCIDM_EDITBAR_EDIT      1002
#define QCCIDM_EDITBAR_DELETE    1003
#define QCCIDM_EDITBAR_MOVE_UP   1004
#define QCCIDM_EDITBAR_MOVE_DOWN 1005

#define QCCIDB_ARROW_LEFT  2001
#define QCCIDB_ARROW_RIGHT 2002
#define QCCIDB_ARROW_UP    2003
#define QCCIDB_ARROW_DOWN  2004

/* Unchecked, checked and indeterminate, and the same three disabled. */
#define QCCIDB_CHECKS_TRANSPARENT 2005
#define QCCIDB_CHECKS_OPAQUE      2006
#define QCCIDB_CHECKS_SUNKEN      2007

/* The edit bar's button face, and the five symbols that are drawn over it. */
#define QCCIDB_EDITBAR_FACE          2008
#define QCCIDB_EDITBAR_SYMBOLS       2013
#define QCCIDB_EDITBAR_LARGE_FACE    2012
#define QCCIDB_EDITBAR_LARGE_SYMBOLS 2014

/* The list view's sort marks on red: outlined for common controls before version 6, and solid from then on. */
#define QCCIDB_SORT_DESCENDING       2009
#define QCCIDB_SORT_ASCENDING        2010
#define QCCIDB_SORT_DESCENDING_SOLID 2015
#define QCCIDB_SORT_ASCENDING_SOLID  2016

#define QCCIDCUR_EDITCELL 3001

/* Context menus. */
#define QCCIDR_EDITCELL_MENU     6001
#define QCCIDR_LISTVIEW_MENU     6002
#define QCCIDR_LISTBOX_MENU      6003
#define QCCIDR_CHECKLISTBOX_MENU 6004

#define QCCIDS_TIP_ADD       7001
#define QCCIDS_TIP_EDIT      7002
#define QCCIDS_TIP_DELETE    7003
#define QCCIDS_TIP_MOVE_UP   7004
#define QCCIDS_TIP_MOVE_DOWN 7005

#define QCCIDS_BROWSE 7008

#define QCCIDS_ACTIVE_COLUMN_CAPTION 7009
#define QCCIDS_SORT_COLUMN_CAPTION   7010
#define QCCIDS_COLUMN_PROMPT         7011
#define QCCIDS_COLUMN_ERROR_CAPTION  7012
#define QCCIDS_COLUMN_ERROR          7013

#define QCCIDS_DIR_FILE       7019
#define QCCIDS_DIR_SIZE       7020
#define QCCIDS_DIR_TYPE       7021
#define QCCIDS_DIR_DATE       7022
#define QCCIDS_DIR_FOLDER     7023
#define QCCIDS_DIR_ATTRIBUTES 7024

#define QCCIDS_LOAD_FAILURE         7025
#define QCCIDS_LOAD_FAILURE_CAPTION 7026

/* Read by the windowing base library, for files whose type has no name. */
#define QCCIDS_FILE_TYPE_FORMAT 7027
#define QCCIDS_FILE_TYPE_PLAIN  7028

/* Built into the code. */
#define QCCIDS_MAKER_NAME    7998
#define QCCIDS_MAKER_ADDRESS 7999

/* Menu commands. A command's help text is the string with the same identifier. */

/* Both list controls. The first two are followed by the commands of further columns. */
#define QCCIDM_ACTIVE_COLUMN_1    10010
#define QCCIDM_SORT_COLUMN_1      10030
#define QCCIDM_ACTIVE_COLUMN_MORE 10060
#define QCCIDM_SORT               10061
#define QCCIDM_SORT_COLUMN_MORE   10062
#define QCCIDM_HIDE_IMAGES        10063
#define QCCIDM_SHOW_IMAGES        10064
#define QCCIDM_EDIT_CELL          10065
#define QCCIDM_RETURN_RIGHT       10066
#define QCCIDM_RETURN_DOWN        10067
#define QCCIDM_RETURN_LEFT        10068
#define QCCIDM_RETURN_UP          10069
#define QCCIDM_RETURN_NONE        10070
#define QCCIDM_COPY_ALL           10071
#define QCCIDM_COPY_SELECTED      10072

/* The list view. */
#define QCCIDM_VIEW_LARGE_ICONS     10101
#define QCCIDM_VIEW_REPORT          10102
#define QCCIDM_VIEW_SMALL_ICONS     10103
#define QCCIDM_VIEW_LIST            10104
#define QCCIDM_VIEW_EXTENDED_REPORT 10105
#define QCCIDM_ARRANGE              10106
#define QCCIDM_AUTO_ARRANGE         10107

/* The edit cell. */
#define QCCIDM_UNDO             10201
#define QCCIDM_CUT              10202
#define QCCIDM_COPY             10203
#define QCCIDM_PASTE            10204
#define QCCIDM_DELETE           10205
#define QCCIDM_SELECT_ALL       10206
#define QCCIDM_EMPTY            10207
#define QCCIDM_CURRENT_DATE     10208
#define QCCIDM_CURRENT_TIME     10209
#define QCCIDM_CURRENT_DATETIME 10210
#define QCCIDM_CELL_CURSOR      10211

/* The check list box. */
#define QCCIDM_TOGGLE_SELECTED  10301
#define QCCIDM_CHECK_SELECTED   10302
#define QCCIDM_UNCHECK_SELECTED 10303
#define QCCIDM_TOGGLE_ALL       10304
#define QCCIDM_CHECK_ALL        10305
#define QCCIDM_UNCHECK_ALL      10306
