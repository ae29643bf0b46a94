#pragma once
// Statements of the services' reports. Every value is a bound parameter.

#include <QString>

namespace sales::services::report_sql {

// A technician's services in orders concluded within the period (both days
// included): :TECNICO, :DATA1, :DATA2; ordered by the conclusion date.
QString commission();

// The services of the orders opened within the period: :DATA_ABR1, :DATA_ABR2
// and, when asked, :N_TIPO (the order type) and :N_CONCLU ("NÃO"/"SIM").
QString services(bool porTipo, bool porConclusao);

} // namespace sales::services::report_sql
