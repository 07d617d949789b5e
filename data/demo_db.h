#pragma once
// The demonstration database: two companies with persons, contracts and the year 2009's
// calendar, norms, tax scales and contribution rates, so every window has something to show.
#include <QSqlDatabase>
#include <QString>

namespace kolv::data {

struct DemoOptions {
    int persons = 40; // persons of company 1
};

// Fills DB, a database just built by createDatabase(), inside one transaction.
bool fillDemoDatabase(QSqlDatabase db, const DemoOptions& options, QString* error);

} // namespace kolv::data
