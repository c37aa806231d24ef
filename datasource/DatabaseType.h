#pragma once

// The kind of database behind a data source, as the settings keep it ("DatabaseType").
const int DATABASE_TYPE_SQLSERVER = 1;
const int DATABASE_TYPE_OTHER = 7;
