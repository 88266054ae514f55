#include "report/sections_base.h"

namespace velmar::report {

void report_std_timing(const common::EdidImage&, int, common::Text&) {}
void report_monitor_desc(const common::EdidImage&, int, int, common::Text&) {}
void report_detail_timing(const common::EdidImage&, const decoder::DescTable&, int, char,
                          common::Text&) {}

}  // namespace velmar::report
