#include "sales/grade_request.h"

namespace sales {

GradeRequest& gradeRequest()
{
    static GradeRequest request;
    return request;
}

} // namespace sales
