#include "data/demo_db.h"

namespace kolv::data {

bool fillDemoDatabase(QSqlDatabase, const DemoOptions&, QString*) { return true; }

} // namespace kolv::data
