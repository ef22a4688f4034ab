/* Counted strings: ANSI or wide, reference counted, and shared until somebody writes.
 *
 * A handle is the address of the string's terminated characters, so it serves wherever a plain text is read. NULL is no
 * string. A function that takes a `target` takes its reference over, and the caller goes on with the result; one that
 * takes the address of a handle updates it. When memory runs out the result is NULL and the target is left as it was,
 * still the caller's, unless said otherwise. Lengths, rooms and positions count characters. */
#pragma once

#include <brenvik/api.h>

ZO_BEGIN_DECLS

typedef CHAR* HQSTRINGA;
typedef WCHAR* HQSTRINGW;
typedef const void* HQSTRING; /* of either width */

/* Counted: 0, or -1 for failure. The last uninitialise reports strings that were never released. */
int WINAPI QSTRING_Initialise(void);
void WINAPI QSTRING_Uninitialise(void);

/* A new string with room for `room` characters, holding as much of the text as fits. Room 0 is the text's length.
 * NULL for no text and no room, and for a negative room. */
HQSTRINGA WINAPI QSTRING_CreateA(LPCSTR text, int room);
HQSTRINGW WINAPI QSTRING_CreateW(LPCWSTR text, int room);
HQSTRINGA WINAPI QSTRING_CreateFromA(LPCSTR text);
HQSTRINGW WINAPI QSTRING_CreateFromW(LPCWSTR text);

/* Shares the source, a string or NULL, when the room is 0 or its length; otherwise a new string of that room holding
 * as much of the source's length as fits. */
HQSTRINGA WINAPI QSTRING_DupA(LPCSTR source, int room);
HQSTRINGW WINAPI QSTRING_DupW(LPCWSTR source, int room);

/* Gives the target the contents of a text, a string or NULL. A string is shared when the room is 0 or its length. */
HQSTRINGA WINAPI QSTRING_RecreateA(HQSTRINGA target, LPCSTR source, int room);
HQSTRINGW WINAPI QSTRING_RecreateW(HQSTRINGW target, LPCWSTR source, int room);

/* As QSTRING_Recreate, but the source must be a string or NULL, and a shared target is replaced by a copy of it. */
HQSTRINGA WINAPI QSTRING_AssignA(HQSTRINGA target, LPCSTR source, int room);
HQSTRINGW WINAPI QSTRING_AssignW(HQSTRINGW target, LPCWSTR source, int room);

/* Releases one reference. NULL does nothing. */
void WINAPI QSTRING_DestroyA(HQSTRING string);
void WINAPI QSTRING_DestroyW(HQSTRING string);

/* Appends at most `count` characters, or all for 0. Without a target or a text it is QSTRING_Recreate, so a NULL text
 * empties the target. */
HQSTRINGA WINAPI QSTRING_AppendA(HQSTRINGA target, LPCSTR text, int count);
HQSTRINGW WINAPI QSTRING_AppendW(HQSTRINGW target, LPCWSTR text, int count);

/* Whether the string has exactly one reference. */
BOOL WINAPI QSTRING_IsUnique(HQSTRING string);
BOOL WINAPI QSTRING_IsUniqueW(HQSTRING string);

/* A further reference that may be written through: the string itself, or a copy of its length when it is shared. The
 * caller still releases the handle that it passed. */
HQSTRINGA WINAPI QSTRING_MakeUniqueA(HQSTRINGA string);
HQSTRINGW WINAPI QSTRING_MakeUniqueW(HQSTRINGW string);

/* The length; -1 for anything but a live string. */
int WINAPI QSTRING_GetLengthA(HQSTRING string);
int WINAPI QSTRING_GetLengthW(HQSTRING string);

/* The bytes of the character area, 2 * room + 2 at either width; 0 for anything but a live string. */
UINT WINAPI QSTRING_GetSizeA(HQSTRING string);
UINT WINAPI QSTRING_GetSizeW(HQSTRING string);

/* Copies the characters out and returns their number, or -1. Size 0 copies without a bound. A positive size is filled
 * with zeros but not terminated when the text fills it; a negative one is a size that includes the terminator. */
int WINAPI QSTRING_GetA(LPCSTR string, int size, LPSTR buffer);
int WINAPI QSTRING_GetW(LPCWSTR string, int size, LPWSTR buffer);

/* After the characters were written directly: measure the length, or state it. They return it, or -1. The length is
 * kept between 0 and what the character area holds in front of a terminator (a stated length outside is cut to the
 * nearer end, and the cut length returned), and a terminator is written at it. */
int WINAPI QSTRING_UpdateA(HQSTRINGA string);
int WINAPI QSTRING_UpdateW(HQSTRINGW string);
int WINAPI QSTRING_SetLengthA(HQSTRINGA string, int length);
int WINAPI QSTRING_SetLengthW(HQSTRINGW string, int length);

/* Editing. A negative position counts from the end. On failure the handle and its string are unchanged. */

/* In place of a character, these change the case of what is there. */
#define QSTRING_CHAR_UPPER (-3)
#define QSTRING_CHAR_LOWER (-2)

/* 0 on failure. */
CHAR WINAPI QSTRING_CharAtA(LPCSTR string, int position);
WCHAR WINAPI QSTRING_CharAtW(LPCWSTR string, int position);

/* The character 0 ends the string at the position. */
BOOL WINAPI QSTRING_SetAtA(HQSTRINGA* string, int position, int character);
BOOL WINAPI QSTRING_SetAtW(HQSTRINGW* string, int position, int character);

/* The character 0 is refused. */
BOOL WINAPI QSTRING_SetAllA(HQSTRINGA* string, int character);
BOOL WINAPI QSTRING_SetAllW(HQSTRINGW* string, int character);

/* Inserts at most `count` characters before the position. The new length, or -1. */
int WINAPI QSTRING_InsertAtA(HQSTRINGA* string, int position, LPCSTR text, int count);
int WINAPI QSTRING_InsertAtW(HQSTRINGW* string, int position, LPCWSTR text, int count);

/* Replaces `count` characters (negative: to the end) by `textLength` of the text (negative: all). The new length, 0
 * when there was nothing to replace, or -1. */
int WINAPI QSTRING_ReplaceAtA(HQSTRINGA* string, int position, int count, LPCSTR text, int textLength);
int WINAPI QSTRING_ReplaceAtW(HQSTRINGW* string, int position, int count, LPCWSTR text, int textLength);

/* Replaces the first occurrence, again and again up to `limit` times (-1: no limit), and returns how often, or -1. Each
 * time it is the first occurrence in the string as it then stands, so a replacement can make the next one, except that
 * an unlimited one goes on behind a new text that contains the old. An empty old text is never replaced. A failure
 * keeps the replacements made before it. */
int WINAPI QSTRING_ReplaceA(HQSTRINGA* string, LPCSTR oldText, LPCSTR newText, int limit);
int WINAPI QSTRING_ReplaceW(HQSTRINGW* string, LPCWSTR oldText, LPCWSTR newText, int limit);

/* Replaces the target by a string resource of up to 1023 characters. NULL when there is none or memory runs out; the
 * target is released even then, unless the identifier or the module is 0. */
HQSTRINGA WINAPI QSTRING_LoadA(HQSTRINGA target, UINT id, HINSTANCE module);
HQSTRINGW WINAPI QSTRING_LoadW(HQSTRINGW target, UINT id, HINSTANCE module);

ZO_END_DECLS
