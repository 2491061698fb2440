#pragma once

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <iostream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <sqlite3.h>

// The benchmarks' yardstick: record lines in one SQLite table, lines(kind, k, k2, line), the line
// kept as a blob, found by its kind and keys. A failing statement stops the program with SQLite's
// reason: a figure over a half-made database would mislead.
namespace kv::benchsupport {

[[noreturn]] inline void SqliteFail(const std::string &why)
{
    std::cerr << "sqlite: " << why << "\n";
    std::exit(2);
}

class Sqlite {
public:
    explicit Sqlite(const std::filesystem::path &file, bool write = false)
    {
        const int flags = write ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
        if (sqlite3_open_v2(file.c_str(), &m_db, flags, nullptr) != SQLITE_OK)
            SqliteFail("cannot open " + file.string());
    }
    ~Sqlite()
    {
        for (auto &[sql, statement] : m_statements)
            sqlite3_finalize(statement);
        sqlite3_close(m_db);
    }
    Sqlite(const Sqlite &) = delete;
    Sqlite &operator=(const Sqlite &) = delete;

    void exec(const char *sql)
    {
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            SqliteFail(std::string(sqlite3_errmsg(m_db)));
    }

    // The first column of every row, as the lines the query returns.
    std::vector<std::string> lines(const char *sql, std::initializer_list<std::string_view> args)
    {
        sqlite3_stmt *s = statement(sql);
        int n = 1;
        for (std::string_view a : args)
            sqlite3_bind_text(s, n++, a.data(), static_cast<int>(a.size()), SQLITE_STATIC);
        std::vector<std::string> out;
        while (sqlite3_step(s) == SQLITE_ROW)
            out.emplace_back(static_cast<const char *>(sqlite3_column_blob(s, 0)),
                             static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        return out;
    }

    void insert(std::string_view kind, std::string_view k, std::string_view k2, std::string_view line)
    {
        sqlite3_stmt *s = statement("INSERT INTO lines(kind, k, k2, line) VALUES (?1, ?2, ?3, ?4)");
        sqlite3_bind_text(s, 1, kind.data(), static_cast<int>(kind.size()), SQLITE_STATIC);
        sqlite3_bind_text(s, 2, k.data(), static_cast<int>(k.size()), SQLITE_STATIC);
        sqlite3_bind_text(s, 3, k2.data(), static_cast<int>(k2.size()), SQLITE_STATIC);
        sqlite3_bind_blob(s, 4, line.data(), static_cast<int>(line.size()), SQLITE_STATIC);
        if (sqlite3_step(s) != SQLITE_DONE)
            SqliteFail(std::string(sqlite3_errmsg(m_db)));
        sqlite3_reset(s);
    }

private:
    sqlite3_stmt *statement(const char *sql)
    {
        auto it = m_statements.find(sql);
        if (it != m_statements.end())
            return it->second;
        sqlite3_stmt *s = nullptr;
        if (sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK)
            SqliteFail(std::string(sqlite3_errmsg(m_db)));
        m_statements.emplace(sql, s);
        return s;
    }

    sqlite3 *m_db = nullptr;
    std::map<std::string, sqlite3_stmt *> m_statements;
};

// Makes `file` a lines table: built in "<file>.part" without a journal, filled by `fill(db)` in one
// transaction, indexed by kind and keys (`index`, with an ANALYZE when the benchmark wants one), and
// only then moved into place, so that a stopped run leaves no half-made table to be reused.
template <class Fill>
void BuildLinesFile(const std::filesystem::path &file, Fill fill,
                    const char *index = "CREATE INDEX lines_key ON lines(kind, k, k2)")
{
    const std::filesystem::path part = file.string() + ".part";
    std::filesystem::remove(part);
    {
        Sqlite db(part, true);
        db.exec("PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF;");
        db.exec("CREATE TABLE lines(kind TEXT, k TEXT, k2 TEXT, line BLOB)");
        db.exec("BEGIN");
        fill(db);
        db.exec("COMMIT");
        db.exec(index);
    }
    std::filesystem::rename(part, file);
}

} // namespace kv::benchsupport
