#include "SurveyPtList/SurveyPtList.h"

SURVEY* CSurveyPtList::data = nullptr;
int32_t CSurveyPtList::No = 0;

CSurveyPtList::CSurveyPtList() = default;

CSurveyPtList::~CSurveyPtList() = default;
