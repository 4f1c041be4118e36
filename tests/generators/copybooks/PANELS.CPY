      * The Panels interface as a program takes it, for compiling the
      * generated panel code: the parameter block and the function values.
       01  PANELS-PARAMETER-BLOCK.
           05  PPB-FUNCTION                PIC 9(04) COMP.
           05  PPB-PANEL-ID                PIC 9(04) COMP.
           05  PPB-PANEL-WIDTH             PIC 9(04) COMP.
           05  PPB-PANEL-HEIGHT            PIC 9(04) COMP.
           05  PPB-VISIBLE-WIDTH           PIC 9(04) COMP.
           05  PPB-VISIBLE-HEIGHT          PIC 9(04) COMP.
           05  PPB-FIRST-VISIBLE-ROW       PIC 9(04) COMP.
           05  PPB-FIRST-VISIBLE-COL       PIC 9(04) COMP.
           05  PPB-PANEL-START-ROW         PIC 9(04) COMP.
           05  PPB-PANEL-START-COLUMN      PIC 9(04) COMP.
           05  PPB-BUFFER-OFFSET           PIC 9(04) COMP.
           05  PPB-UPDATE-COUNT            PIC 9(04) COMP.
           05  PPB-UPDATE-START-ROW        PIC 9(04) COMP.
           05  PPB-UPDATE-START-COL        PIC 9(04) COMP.
           05  PPB-RECTANGLE-OFFSET        PIC 9(04) COMP.
           05  PPB-VERTICAL-STRIDE         PIC 9(04) COMP.
           05  PPB-UPDATE-WIDTH            PIC 9(04) COMP.
           05  PPB-UPDATE-HEIGHT           PIC 9(04) COMP.
           05  PPB-UPDATE-MASK             PIC X.
       01  PF-CREATE-PANEL                 PIC 9(04) COMP VALUE 1.
       01  PF-WRITE-PANEL                  PIC 9(04) COMP VALUE 2.
