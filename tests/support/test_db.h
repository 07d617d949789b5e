#pragma once
// Real Firebird databases for tests: the template built once per test run (schema and
// reference rows), copied to a file of the test's own.
#include <QSqlDatabase>
#include <QString>

namespace kolv::test {

// Path of the template database (KOLV_TEMPLATE_DB, set by ctest).
QString templatePath();

// Copies the template into DIR as NAME; returns the new path (empty on failure).
QString copyTemplate(const QString& dir, const QString& name = QStringLiteral("KOLVBASE.FDB"));

// Copies the template into DIR and opens it embedded under CONNECTION.
QSqlDatabase openCopy(const QString& dir, const QString& connection);

} // namespace kolv::test
