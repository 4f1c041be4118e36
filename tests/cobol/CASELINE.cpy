      * One case's line: its name, its RETURN-CODE and HEX-LEN bytes of
      * HEX-IN in hexadecimal.
       01  CASE-NAME                PIC X(30).
       01  CASE-RC                  PIC 99.
       01  CASE-LINE                PIC X(200).
       01  HEX-DIGITS               PIC X(16)
                                    VALUE "0123456789ABCDEF".
       01  HEX-IN                   PIC X(80).
       01  HEX-LEN                  PIC 9(4) COMP.
       01  HEX-OUT                  PIC X(160).
       01  HEX-I                    PIC 9(4) COMP.
       01  HEX-BYTE                 PIC 9(4) COMP.
       01  HEX-HI                   PIC 9(4) COMP.
       01  HEX-LO                   PIC 9(4) COMP.
