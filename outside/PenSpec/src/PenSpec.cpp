#include "PenSpec/PenSpec.h"

CPenSpec::CPenSpec() = default;

CPenSpec::~CPenSpec() = default;
