/*
 * A pass-through ODBC driver that fails one named call at one named point.
 *
 * unixODBC loads it like any driver ("Driver=/path/libordavinfail.so;" in a connection string).
 * It loads the real driver named by RealDriver= and hands it every call, except that the
 * FailAt-th call of FailCall (counted from the connect) returns FailReturn (ERROR, the default,
 * or NO_DATA) with FailRecords diagnostic records (default 1) of SQLSTATE FailState (default
 * HY000), as a driver that reports a failure and its causes does. Its own keys
 * are taken out of the connection string before the real driver sees it. A connection string
 * without RealDriver= (a DSN whose Driver= is this library) takes them from the environment
 * variable ORDAVIN_FAILPLAN, written the same way:
 *
 *   RealDriver=/usr/lib/i386-linux-gnu/odbc/libmaodbc.so   the driver to pass calls to
 *   FailCall=SQLFetch     SQLDriverConnect, SQLAllocHandle (statement handles), SQLExecDirect,
 *                         SQLFetch, SQLGetData, SQLTables, SQLSetConnectAttr, SQLEndTran, SQLGetInfo
 *   FailAt=3              which call fails (from 1; default 1); 0 fails every call
 *   FailInfo=46           with SQLGetInfo: count only calls for this information type
 *   FailType=-8           with SQLGetData: count only reads into this C type (-8 SQL_C_WCHAR)
 *   FailState=08S01       SQLSTATE of the injected records
 *   FailRecords=3         how many records the failure has (from 1 to 8), each text its own
 *   FailReturn=NO_DATA    return SQL_NO_DATA instead of SQL_ERROR
 *
 * One failure plan per process: the one of the last connection made through this driver.
 * Environment and connection handles are ours (the real ones are made at connect time, when
 * the real driver is known); statement handles are the real driver's own.
 */
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>

#include <sql.h>
#include <sqlext.h>

typedef struct
{
    SQLHENV real;
    SQLINTEGER version;
} fail_env;

typedef struct
{
    fail_env* env;
    SQLHDBC real;
    SQLINTEGER pending_attr[16];
    SQLPOINTER pending_value[16];
    int pending;
} fail_dbc;

static void* g_real;
static char g_call[64];
static long g_at = 1;
static long g_count;
static long g_info = -1;
static long g_type;
static char g_state[6] = "HY000";
static SQLRETURN g_return = SQL_ERROR;
static SQLSMALLINT g_records = 1;
static SQLHANDLE g_diag_handle;
static char g_diag_text[256];

static void* real_fn(const char* name)
{
    void* fn = g_real ? dlsym(g_real, name) : NULL;
    return fn;
}

#define REAL(name, type) ((type)real_fn(#name))

/* Counts a call of name; TRUE when it is the one that is to fail. */
static int should_fail(const char* name, SQLHANDLE handle)
{
    if (g_call[0] == '\0' || strcmp(g_call, name) != 0)
        return 0;
    if (++g_count != g_at && g_at != 0)
        return 0;
    g_diag_handle = handle;
    snprintf(g_diag_text, sizeof g_diag_text, "[Ordavin fail driver] %s failed on purpose at call %ld", name,
        g_count);
    return 1;
}

static void clear_diag(SQLHANDLE handle)
{
    if (handle == g_diag_handle)
        g_diag_handle = NULL;
}

/* Takes our own keys out of key=value pairs; the rest is appended to out for the real driver. */
static void parse_pairs(const char* in, char* out, size_t out_size, char* real_path, size_t real_size)
{
    const char* p = in;
    while (*p)
    {
        const char* end = strchr(p, ';');
        size_t len = end ? (size_t)(end - p) : strlen(p);
        char pair[1024];
        if (len >= sizeof pair)
            len = sizeof pair - 1;
        memcpy(pair, p, len);
        pair[len] = '\0';
        char* eq = strchr(pair, '=');
        const char* value = eq ? eq + 1 : "";
        if (eq)
            *eq = '\0';
        if (strcasecmp(pair, "RealDriver") == 0)
            snprintf(real_path, real_size, "%s", value);
        else if (strcasecmp(pair, "FailCall") == 0)
            snprintf(g_call, sizeof g_call, "%s", value);
        else if (strcasecmp(pair, "FailAt") == 0)
            g_at = atol(value);
        else if (strcasecmp(pair, "FailInfo") == 0)
            g_info = atol(value);
        else if (strcasecmp(pair, "FailType") == 0)
            g_type = atol(value);
        else if (strcasecmp(pair, "FailState") == 0)
            snprintf(g_state, sizeof g_state, "%s", value);
        else if (strcasecmp(pair, "FailRecords") == 0)
            g_records = (SQLSMALLINT)(atol(value) < 1 ? 1 : atol(value) > 8 ? 8 : atol(value));
        else if (strcasecmp(pair, "FailReturn") == 0)
            g_return = strcasecmp(value, "NO_DATA") == 0 ? SQL_NO_DATA : SQL_ERROR;
        else if (strcasecmp(pair, "Driver") != 0 && pair[0] != '\0')
        {
            if (eq)
                *eq = '=';
            size_t used = strlen(out);
            snprintf(out + used, out_size - used, "%s;", pair);
        }
        p = end ? end + 1 : p + len;
    }
}

/* The plan of a connection: from its string, or, when that names no RealDriver (a program that
 * connects with "DSN=name;" only), from ORDAVIN_FAILPLAN. */
static void parse_connect(const char* in, char* out, size_t out_size, char* real_path, size_t real_size)
{
    g_call[0] = '\0';
    g_at = 1;
    g_count = 0;
    g_info = -1;
    g_type = 0;
    strcpy(g_state, "HY000");
    g_records = 1;
    g_return = SQL_ERROR;
    out[0] = '\0';
    real_path[0] = '\0';
    parse_pairs(in, out, out_size, real_path, real_size);
    const char* plan = getenv("ORDAVIN_FAILPLAN");
    if (real_path[0] == '\0' && plan != NULL)
        parse_pairs(plan, out, out_size, real_path, real_size);
}

SQLRETURN SQL_API SQLAllocHandle(SQLSMALLINT type, SQLHANDLE input, SQLHANDLE* output)
{
    if (type == SQL_HANDLE_ENV)
    {
        fail_env* env = calloc(1, sizeof *env);
        if (!env)
            return SQL_ERROR;
        env->version = SQL_OV_ODBC3;
        *output = env;
        return SQL_SUCCESS;
    }
    if (type == SQL_HANDLE_DBC)
    {
        fail_dbc* dbc = calloc(1, sizeof *dbc);
        if (!dbc)
            return SQL_ERROR;
        dbc->env = input;
        *output = dbc;
        return SQL_SUCCESS;
    }
    if (type == SQL_HANDLE_STMT)
    {
        fail_dbc* dbc = input;
        if (should_fail("SQLAllocHandle", dbc))
            return g_return;
        return REAL(SQLAllocHandle, SQLRETURN(*)(SQLSMALLINT, SQLHANDLE, SQLHANDLE*))(
            type, dbc->real, output);
    }
    return SQL_ERROR;
}

SQLRETURN SQL_API SQLFreeHandle(SQLSMALLINT type, SQLHANDLE handle)
{
    typedef SQLRETURN (*fn_t)(SQLSMALLINT, SQLHANDLE);
    clear_diag(handle);
    if (type == SQL_HANDLE_ENV)
    {
        fail_env* env = handle;
        if (env->real && g_real)
            REAL(SQLFreeHandle, fn_t)(type, env->real);
        free(env);
        return SQL_SUCCESS;
    }
    if (type == SQL_HANDLE_DBC)
    {
        fail_dbc* dbc = handle;
        if (dbc->real && g_real)
            REAL(SQLFreeHandle, fn_t)(type, dbc->real);
        free(dbc);
        return SQL_SUCCESS;
    }
    return REAL(SQLFreeHandle, fn_t)(type, handle);
}

SQLRETURN SQL_API SQLSetEnvAttr(SQLHENV henv, SQLINTEGER attr, SQLPOINTER value, SQLINTEGER len)
{
    fail_env* env = henv;
    if (attr == SQL_ATTR_ODBC_VERSION)
        env->version = (SQLINTEGER)(SQLLEN)value;
    if (env->real)
        return REAL(SQLSetEnvAttr, SQLRETURN(*)(SQLHENV, SQLINTEGER, SQLPOINTER, SQLINTEGER))(
            env->real, attr, value, len);
    return SQL_SUCCESS;
}

SQLRETURN SQL_API SQLSetConnectAttr(SQLHDBC hdbc, SQLINTEGER attr, SQLPOINTER value, SQLINTEGER len)
{
    fail_dbc* dbc = hdbc;
    if (!dbc->real)
    {
        /* Before the connect only numeric attributes are kept, to be passed on at connect. */
        if (len == SQL_IS_UINTEGER || len == SQL_IS_INTEGER || len == 0)
        {
            if (dbc->pending < 16)
            {
                dbc->pending_attr[dbc->pending] = attr;
                dbc->pending_value[dbc->pending] = value;
                dbc->pending++;
            }
        }
        return SQL_SUCCESS;
    }
    if (should_fail("SQLSetConnectAttr", hdbc))
        return g_return;
    clear_diag(hdbc);
    return REAL(SQLSetConnectAttr, SQLRETURN(*)(SQLHDBC, SQLINTEGER, SQLPOINTER, SQLINTEGER))(
        dbc->real, attr, value, len);
}

SQLRETURN SQL_API SQLGetConnectAttr(
    SQLHDBC hdbc, SQLINTEGER attr, SQLPOINTER value, SQLINTEGER len, SQLINTEGER* out)
{
    fail_dbc* dbc = hdbc;
    if (!dbc->real)
        return SQL_ERROR;
    clear_diag(hdbc);
    return REAL(SQLGetConnectAttr, SQLRETURN(*)(SQLHDBC, SQLINTEGER, SQLPOINTER, SQLINTEGER, SQLINTEGER*))(
        dbc->real, attr, value, len, out);
}

SQLRETURN SQL_API SQLDriverConnect(SQLHDBC hdbc, SQLHWND hwnd, SQLCHAR* in, SQLSMALLINT in_len, SQLCHAR* out,
    SQLSMALLINT out_max, SQLSMALLINT* out_len, SQLUSMALLINT completion)
{
    typedef SQLRETURN (*alloc_t)(SQLSMALLINT, SQLHANDLE, SQLHANDLE*);
    typedef SQLRETURN (*attr_t)(SQLHANDLE, SQLINTEGER, SQLPOINTER, SQLINTEGER);
    fail_dbc* dbc = hdbc;
    char text[2048], rest[2048], real_path[512];
    size_t n = in_len == SQL_NTS ? strlen((char*)in) : (size_t)in_len;
    if (n >= sizeof text)
        n = sizeof text - 1;
    memcpy(text, in, n);
    text[n] = '\0';
    parse_connect(text, rest, sizeof rest, real_path, sizeof real_path);
    if (should_fail("SQLDriverConnect", hdbc))
        return g_return;
    if (!g_real)
        g_real = dlopen(real_path, RTLD_NOW | RTLD_LOCAL);
    if (!g_real)
    {
        g_diag_handle = hdbc;
        strcpy(g_state, "IM003");
        snprintf(
            g_diag_text, sizeof g_diag_text, "[Ordavin fail driver] cannot load RealDriver %s", real_path);
        return SQL_ERROR;
    }
    if (!dbc->env->real)
    {
        REAL(SQLAllocHandle, alloc_t)(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &dbc->env->real);
        REAL(SQLSetEnvAttr, attr_t)
        (dbc->env->real, SQL_ATTR_ODBC_VERSION, (SQLPOINTER)(SQLLEN)dbc->env->version, 0);
    }
    if (!dbc->real)
    {
        REAL(SQLAllocHandle, alloc_t)(SQL_HANDLE_DBC, dbc->env->real, &dbc->real);
        for (int i = 0; i < dbc->pending; ++i)
            REAL(SQLSetConnectAttr, attr_t)(dbc->real, dbc->pending_attr[i], dbc->pending_value[i], 0);
    }
    return REAL(SQLDriverConnect, SQLRETURN(*)(SQLHDBC, SQLHWND, SQLCHAR*, SQLSMALLINT, SQLCHAR*, SQLSMALLINT,
                                      SQLSMALLINT*, SQLUSMALLINT))(
        dbc->real, hwnd, (SQLCHAR*)rest, SQL_NTS, out, out_max, out_len, SQL_DRIVER_NOPROMPT);
}

SQLRETURN SQL_API SQLDisconnect(SQLHDBC hdbc)
{
    fail_dbc* dbc = hdbc;
    clear_diag(hdbc);
    if (!dbc->real)
        return SQL_SUCCESS;
    return REAL(SQLDisconnect, SQLRETURN(*)(SQLHDBC))(dbc->real);
}

SQLRETURN SQL_API SQLGetInfo(
    SQLHDBC hdbc, SQLUSMALLINT type, SQLPOINTER value, SQLSMALLINT len, SQLSMALLINT* out)
{
    fail_dbc* dbc = hdbc;
    if ((g_info < 0 || g_info == type) && should_fail("SQLGetInfo", hdbc))
        return g_return;
    if (!dbc->real)
        return SQL_ERROR;
    return REAL(SQLGetInfo, SQLRETURN(*)(SQLHDBC, SQLUSMALLINT, SQLPOINTER, SQLSMALLINT, SQLSMALLINT*))(
        dbc->real, type, value, len, out);
}

SQLRETURN SQL_API SQLEndTran(SQLSMALLINT type, SQLHANDLE handle, SQLSMALLINT completion)
{
    if (type != SQL_HANDLE_DBC)
        return SQL_ERROR;
    fail_dbc* dbc = handle;
    if (should_fail("SQLEndTran", handle))
        return g_return;
    return REAL(SQLEndTran, SQLRETURN(*)(SQLSMALLINT, SQLHANDLE, SQLSMALLINT))(type, dbc->real, completion);
}

static SQLHANDLE unwrap(SQLSMALLINT type, SQLHANDLE handle)
{
    if (type == SQL_HANDLE_ENV)
        return ((fail_env*)handle)->real;
    if (type == SQL_HANDLE_DBC)
        return ((fail_dbc*)handle)->real;
    return handle;
}

SQLRETURN SQL_API SQLGetDiagRec(SQLSMALLINT type, SQLHANDLE handle, SQLSMALLINT rec, SQLCHAR* state,
    SQLINTEGER* native, SQLCHAR* text, SQLSMALLINT len, SQLSMALLINT* text_len)
{
    if (handle != NULL && handle == g_diag_handle)
    {
        if (rec < 1 || rec > g_records)
            return SQL_NO_DATA;
        /* One record keeps the plain text; several are told apart by their number. */
        char record[sizeof g_diag_text + 32];
        if (g_records == 1)
            snprintf(record, sizeof record, "%s", g_diag_text);
        else
            snprintf(record, sizeof record, "%s (record %d of %d)", g_diag_text, rec, g_records);
        if (state)
            memcpy(state, g_state, 6);
        if (native)
            *native = rec - 1;
        if (text && len > 0)
            snprintf((char*)text, (size_t)len, "%s", record);
        if (text_len)
            *text_len = (SQLSMALLINT)strlen(record);
        return SQL_SUCCESS;
    }
    SQLHANDLE real = unwrap(type, handle);
    if (!real || !g_real)
        return SQL_NO_DATA;
    return REAL(SQLGetDiagRec, SQLRETURN(*)(SQLSMALLINT, SQLHANDLE, SQLSMALLINT, SQLCHAR*, SQLINTEGER*,
                                   SQLCHAR*, SQLSMALLINT, SQLSMALLINT*))(
        type, real, rec, state, native, text, len, text_len);
}

SQLRETURN SQL_API SQLGetDiagField(SQLSMALLINT type, SQLHANDLE handle, SQLSMALLINT rec, SQLSMALLINT field,
    SQLPOINTER info, SQLSMALLINT len, SQLSMALLINT* out_len)
{
    if (handle != NULL && handle == g_diag_handle)
    {
        if (rec == 0 && field == SQL_DIAG_NUMBER)
        {
            *(SQLINTEGER*)info = g_records;
            return SQL_SUCCESS;
        }
        return SQL_NO_DATA;
    }
    SQLHANDLE real = unwrap(type, handle);
    if (!real || !g_real)
        return SQL_NO_DATA;
    return REAL(SQLGetDiagField, SQLRETURN(*)(SQLSMALLINT, SQLHANDLE, SQLSMALLINT, SQLSMALLINT, SQLPOINTER,
                                     SQLSMALLINT, SQLSMALLINT*))(type, real, rec, field, info, len, out_len);
}

/* Statement calls: the handle is the real driver's, so they pass straight through. */
#define PASS(name, params, args, handle) \
    SQLRETURN SQL_API name params \
    { \
        typedef SQLRETURN(*fn_t) params; \
        static fn_t fn; \
        if (should_fail(#name, handle)) \
            return g_return; \
        clear_diag(handle); \
        if (!fn) \
            fn = REAL(name, fn_t); \
        return fn args; \
    }

PASS(SQLExecDirect, (SQLHSTMT h, SQLCHAR* s, SQLINTEGER n), (h, s, n), h)
PASS(SQLPrepare, (SQLHSTMT h, SQLCHAR* s, SQLINTEGER n), (h, s, n), h)
PASS(SQLExecute, (SQLHSTMT h), (h), h)
PASS(SQLFetch, (SQLHSTMT h), (h), h)
PASS(SQLFetchScroll, (SQLHSTMT h, SQLSMALLINT o, SQLLEN n), (h, o, n), h)

SQLRETURN SQL_API SQLGetData(SQLHSTMT h, SQLUSMALLINT c, SQLSMALLINT t, SQLPOINTER v, SQLLEN n, SQLLEN* i)
{
    typedef SQLRETURN (*fn_t)(SQLHSTMT, SQLUSMALLINT, SQLSMALLINT, SQLPOINTER, SQLLEN, SQLLEN*);
    static fn_t fn;
    if ((g_type == 0 || g_type == t) && should_fail("SQLGetData", h))
        return g_return;
    clear_diag(h);
    if (!fn)
        fn = REAL(SQLGetData, fn_t);
    return fn(h, c, t, v, n, i);
}

PASS(SQLBindCol, (SQLHSTMT h, SQLUSMALLINT c, SQLSMALLINT t, SQLPOINTER v, SQLLEN n, SQLLEN* i),
    (h, c, t, v, n, i), h)
PASS(SQLNumResultCols, (SQLHSTMT h, SQLSMALLINT* n), (h, n), h)
PASS(SQLDescribeCol,
    (SQLHSTMT h, SQLUSMALLINT c, SQLCHAR* s, SQLSMALLINT n, SQLSMALLINT* l, SQLSMALLINT* t, SQLULEN* z,
        SQLSMALLINT* d, SQLSMALLINT* u),
    (h, c, s, n, l, t, z, d, u), h)
PASS(SQLColAttribute,
    (SQLHSTMT h, SQLUSMALLINT c, SQLUSMALLINT f, SQLPOINTER p, SQLSMALLINT n, SQLSMALLINT* l, SQLLEN* v),
    (h, c, f, p, n, l, v), h)
PASS(SQLMoreResults, (SQLHSTMT h), (h), h)
PASS(SQLRowCount, (SQLHSTMT h, SQLLEN* n), (h, n), h)
PASS(SQLSetStmtAttr, (SQLHSTMT h, SQLINTEGER a, SQLPOINTER v, SQLINTEGER n), (h, a, v, n), h)
PASS(
    SQLGetStmtAttr, (SQLHSTMT h, SQLINTEGER a, SQLPOINTER v, SQLINTEGER n, SQLINTEGER* l), (h, a, v, n, l), h)
PASS(SQLFreeStmt, (SQLHSTMT h, SQLUSMALLINT o), (h, o), h)
PASS(SQLCloseCursor, (SQLHSTMT h), (h), h)
PASS(SQLCancel, (SQLHSTMT h), (h), h)
PASS(SQLTables,
    (SQLHSTMT h, SQLCHAR* c, SQLSMALLINT cl, SQLCHAR* s, SQLSMALLINT sl, SQLCHAR* t, SQLSMALLINT tl,
        SQLCHAR* y, SQLSMALLINT yl),
    (h, c, cl, s, sl, t, tl, y, yl), h)
PASS(SQLColumns,
    (SQLHSTMT h, SQLCHAR* c, SQLSMALLINT cl, SQLCHAR* s, SQLSMALLINT sl, SQLCHAR* t, SQLSMALLINT tl,
        SQLCHAR* n, SQLSMALLINT nl),
    (h, c, cl, s, sl, t, tl, n, nl), h)
PASS(SQLGetTypeInfo, (SQLHSTMT h, SQLSMALLINT t), (h, t), h)
PASS(SQLNumParams, (SQLHSTMT h, SQLSMALLINT* n), (h, n), h)
PASS(SQLBindParameter,
    (SQLHSTMT h, SQLUSMALLINT p, SQLSMALLINT io, SQLSMALLINT ct, SQLSMALLINT st, SQLULEN cs, SQLSMALLINT dd,
        SQLPOINTER v, SQLLEN n, SQLLEN* i),
    (h, p, io, ct, st, cs, dd, v, n, i), h)
