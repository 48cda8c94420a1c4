// The first version of the computation, kept on the hidden button.

#include "window/form1.h"

void TForm1::BitBtn1Click() {}
